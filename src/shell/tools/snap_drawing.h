// What the nodes tool and the create tool share on the Windows side: the keys that steer a snap, and its picture.
#pragma once

#include <windows.h>

#include "shell/view/snapper.h"

// From the MK_ flags of a mouse message.
inline snap_keys_t SnapKeys(unsigned keys) {
    return {.control = (keys & MK_CONTROL) != 0, .shift = (keys & MK_SHIFT) != 0};
}

// The snapper's result with its symbol and guide lines, or without one a small cross at `plain`; then the markers.
void DrawSnap(HDC dc, const snapper_t& snapper, point_t plain);

// Repaints the view where such a drawing, if it has no guide lines, was and now is.
void RepaintSnap(point_t from, point_t to);
