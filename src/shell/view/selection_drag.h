// How far a drag of the mouse moves the selection: by whole grid units of the level shown, so that points stay on it.
#pragma once

#include "shell/view/view_transform.h"

point_t DragOffsetInDegrees(pixel_t mouse_offset);
// The same on the screen.
pixel_t DragOffsetInPixels(pixel_t mouse_offset);
