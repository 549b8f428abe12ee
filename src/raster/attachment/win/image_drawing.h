// Draws an attached image through the view's transform.
#pragma once

#include <windows.h>

#include "raster/attachment/image.h"

// Paints what lies within the device context's clip box, shifted by (dx, dy) pixels. An image that is too small on the
// screen, or enlarged too much, is a grey rectangle. The caller holds the map's lock.
void DrawImage(const image_t& image, HDC dc, const rect_t& visible, int dx = 0, int dy = 0);
