#include "shell/view/win/far_parts.h"

#include <algorithm>

#include "core/numeric.h"
#include "shell/view/view_transform.h"

namespace {

// Wide enough that the rounding of a cut does not move a line, and that few figures need one.
constexpr int kFrameMarginPx = 4096;

// Keeps what has `sign * (coordinate - limit) <= 0`.
struct frame_side_t {
    LONG POINT::*across;
    LONG POINT::*along;
    LONG limit;
    int sign;

    bool Keeps(POINT point) const { return sign > 0 ? point.*across <= limit : point.*across >= limit; }

    POINT Crossing(POINT a, POINT b) const {
        const double share = (static_cast<double>(limit) - a.*across) / (static_cast<double>(b.*across) - a.*across);
        POINT crossing{};
        crossing.*across = limit;
        crossing.*along = RoundToInt(a.*along + share * (static_cast<double>(b.*along) - a.*along));
        return crossing;
    }

    std::vector<POINT> Cut(const std::vector<POINT>& points, figure_t figure) const {
        std::vector<POINT> kept;
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT previous = i > 0 ? points[i - 1] : figure == figure_t::kRing ? points.back() : points[i];
            if (Keeps(previous) != Keeps(points[i]))
                kept.push_back(Crossing(previous, points[i]));
            if (Keeps(points[i]))
                kept.push_back(points[i]);
        }
        return kept;
    }
};

}  // namespace

void CutFarParts(std::vector<POINT>& points, figure_t figure, const RECT& picture) {
    const RECT frame{picture.left - kFrameMarginPx, picture.top - kFrameMarginPx, picture.right + kFrameMarginPx,
                     picture.bottom + kFrameMarginPx};
    const auto is_near = [&](POINT point) {
        return frame.left <= point.x && point.x <= frame.right && frame.top <= point.y && point.y <= frame.bottom;
    };
    if (std::ranges::all_of(points, is_near))
        return;
    const frame_side_t sides[] = {{&POINT::x, &POINT::y, frame.left, -1},
                                  {&POINT::x, &POINT::y, frame.right, 1},
                                  {&POINT::y, &POINT::x, frame.top, -1},
                                  {&POINT::y, &POINT::x, frame.bottom, 1}};
    for (const frame_side_t& side : sides)
        points = side.Cut(points, figure);
}

void CutFarParts(std::vector<POINT>& points, figure_t figure) {
    CutFarParts(points, figure, {0, 0, g_ViewSize.width, g_ViewSize.height});
}
