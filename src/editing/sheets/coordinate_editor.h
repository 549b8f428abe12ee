// Editing the coordinates of one element as a list of positions, or those of one origin in two fields.
#pragma once

#include <windows.h>

#include "core/rgn.h"

// True when an action was performed. After moving an origin the caller redraws.
bool EditElementCoordinates(HWND parent, rgn_t& object, int index);
