#include "shell/view/win/hairline.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bresenham's line, without its last pixel.
void DrawSegment(const canvas_t& canvas, POINT from, POINT to, uint32_t pixel) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const bool flat = std::abs(dx) > std::abs(dy);
    const int length = std::abs(flat ? dx : dy);
    const int rise = std::abs(flat ? dy : dx);
    const int x_step = dx < 0 ? -1 : 1;
    const int y_step = dy < 0 ? -canvas.Width() : canvas.Width();
    // Halfway between two pixels GDI takes the upper or the left one.
    const bool steps_on_tie = (flat ? dy : dx) < 0;

    uint32_t* at = canvas.PixelAt(from.x, from.y);
    int error = 2 * rise - length + steps_on_tie;
    for (int i = 0; i < length; ++i) {
        *at = pixel;
        const bool diagonal = error > 0;
        at += diagonal ? x_step + y_step : flat ? x_step : y_step;
        error += 2 * (diagonal ? rise - length : rise);
    }
}

}  // namespace

bool DrawHairline(const canvas_t& canvas, std::span<const POINT> points, COLORREF color) {
    if (!std::ranges::all_of(points, [&](POINT p) { return canvas.Contains({p.x, p.y, p.x + 1, p.y + 1}); }))
        return false;
    const uint32_t pixel = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    for (size_t i = 1; i < points.size(); ++i)
        DrawSegment(canvas, points[i - 1], points[i], pixel);
    return true;
}
