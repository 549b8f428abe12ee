// The live position: the search for a receiver, and what it has last reported. The port threads only store that and
// have the main thread update the panel.
#pragma once

#include <string>

#include "devices/gps/gps_fix.h"

// Main thread only. Starting stops an earlier run.
void StartGps();
void StopGps();
bool IsGpsRunning();

// For any thread.
void OnGpsFix(const gps_fix_t& fix);
gps_fix_t GetGpsFix();
std::string GetGpsStatusText();
