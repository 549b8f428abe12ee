// The way from what GDI has drawn to a picture in ordinary memory.
#pragma once

#include "core/types/win/canvas.h"
#include "raster/image/image_buffer.h"

// In colour, and opaque: GDI leaves the alpha bytes at 0.
std::unique_ptr<CImageBuffer> ReadPixels(const canvas_t& canvas);
