// Lines of one pixel, written straight into a canvas: a whole map has a hundred thousand of them, each so short that
// the call of GDI costs far more than its pixels.
#pragma once

#include <span>

#include "core/types/win/canvas.h"

// Sets the pixels that Polyline would. False, with nothing drawn, when the line leaves the canvas.
bool DrawHairline(const canvas_t& canvas, std::span<const POINT> points, COLORREF color);
