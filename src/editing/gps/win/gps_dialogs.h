// The modal windows about waypoints, tracks and routes.
#pragma once

#include <windows.h>

#include "core/rgn.h"

// Lists all of them, on three tabs.
void ShowWtrListDialog();
// For a track or a route.
void ShowAltitudeProfile(HWND parent, const rgn_t& line);
