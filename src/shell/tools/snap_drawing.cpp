#include "shell/tools/snap_drawing.h"

#include "core/options.h"
#include "platform/win/handle.h"
#include "shell/shared_gdi.h"
#include "shell/view/snap_options.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/markers.h"

namespace {

constexpr int kSmallCrossReach = 6;

void DrawUprightCross(HDC dc, pixel_t at, int radius) {
    DrawLine(dc, at.x - radius, at.y, at.x + radius + 1, at.y);
    DrawLine(dc, at.x, at.y - radius, at.x, at.y + radius + 1);
}

void DrawSymbol(HDC dc, pixel_t at, int kind) {
    const auto stroke = [dc](std::initializer_list<POINT> corners) {
        Polyline(dc, corners.begin(), static_cast<int>(corners.size()));
    };
    const int left = at.x - g_SnapBoxSize;
    const int right = at.x + g_SnapBoxSize;
    const int top = at.y - g_SnapBoxSize;
    const int bottom = at.y + g_SnapBoxSize;
    // The triangle is raised, so that its weight lies on the point.
    const int lift = g_SnapBoxSize / 2;
    switch (kind & ~kGuideLineOptions) {
        case soEnd: stroke({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}); break;
        case soMid:
            stroke({{left, bottom - lift}, {right, bottom - lift}, {at.x, top - lift}, {left, bottom - lift}});
            break;
        case soInt: DrawCrossMarker(dc, at.x, at.y, g_SnapBoxSize); break;
        case soNrm:
            stroke({{left, top}, {left, bottom}, {right, bottom}});
            stroke({{left, at.y}, {at.x, at.y}, {at.x, bottom}});
            break;
        case soNear: stroke({{left, bottom}, {right, bottom}, {left, top}, {right, top}, {left, bottom}}); break;
    }
}

void DrawResult(HDC dc, const snap_candidate_t& result) {
    const pixel_t at = MapToView(result.point);
    DrawUprightCross(dc, at, 2 * g_SnapBoxSize);
    SelectObject(dc, g_CyanPen);
    DrawSymbol(dc, at, result.kind);
    SelectObject(dc, g_GuideLinePen);
    for (const guide_line_t& guide : result.guides) {
        if (const std::optional<guide_line_t> visible = ClipLineToRect(guide, GetVisibleMapRect()))
            DrawLine(dc, MapToView(visible->a), MapToView(visible->b));
    }
}

void DrawMarkerCrosses(HDC dc, const snapper_t& snapper) {
    SelectObject(dc, g_CyanPen);
    for (const snap_marker_t& marker : snapper.Markers())
        DrawUprightCross(dc, MapToView(marker.point), g_SnapBoxSize);
}

}  // namespace

void DrawSnap(HDC dc, const snapper_t& snapper, point_t plain) {
    const saved_dc_t saved(dc);
    SetROP2(dc, R2_XORPEN);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, g_GreyPen);
    if (snapper.Result().kind != 0)
        DrawResult(dc, snapper.Result());
    else
        DrawSmallCross(dc, MapToViewX(plain.x), MapToViewY(plain.y));
    DrawMarkerCrosses(dc, snapper);
}

void RepaintSnap(point_t from, point_t to) {
    InvalidateMapView(RectAround({MapToView(from), MapToView(to)}, std::max(kSmallCrossReach, GetSnapBoxSize())));
}
