// The recording of the way travelled: an MPS file in the folder "Tracks", with a track for each unbroken run of
// fixes. The file is whole after every point, so a crash or a flat battery loses nothing of it.
#pragma once

#include <string>

#include "devices/gps/gps_fix.h"

// These two may show an error box. The log is named after the local time; one that is open is closed first.
void OpenGpsTrackLog(const std::string& program_folder);
void CloseGpsTrackLog();

// These two are for any thread, and do nothing while no log is open.
void BeginGpsTrack();
// Leaves out a position that is within the fix's error of the track's last point.
void WriteGpsTrackPoint(const gps_fix_t& fix);
