#include "editing/gps/win/profile_painter.h"

#include "shell/shared_gdi.h"

namespace {

constexpr RECT kMargins = {50, 30, 30, 40};
constexpr COLORREF kPlotColor = RGB(230, 255, 240);
constexpr int kTickLength = 5;
constexpr int kLabelDistance = 7;
constexpr int kMarkSize = 3;
constexpr int kFocusInset = 5;

void DrawTick(HDC dc, POINT from, POINT to, POINT label_at, const std::string& label, UINT alignment) {
    const POINT line[] = {from, to};
    Polyline(dc, line, std::size(line));
    RECT anchor{label_at.x, label_at.y, label_at.x, label_at.y};
    DrawTextA(dc, label.c_str(), -1, &anchor, alignment | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
}

void DrawAxes(HDC dc, const altitude_profile_t& profile, const RECT& plot) {
    for (const auto& [pixel, label] : profile.AltitudeTicks(plot.bottom - plot.top)) {
        const LONG y = plot.bottom - pixel;
        DrawTick(dc, {plot.left, y}, {plot.left - kTickLength, y}, {plot.left - kLabelDistance, y}, label,
                 DT_RIGHT | DT_VCENTER);
    }
    for (const auto& [pixel, label] : profile.DistanceTicks(plot.right - plot.left)) {
        const LONG x = plot.left + pixel;
        DrawTick(dc, {x, plot.bottom}, {x, plot.bottom + kTickLength}, {x, plot.bottom + kLabelDistance}, label,
                 DT_CENTER | DT_TOP);
    }
}

void DrawCurve(HDC dc, const altitude_profile_t& profile, const RECT& plot) {
    std::vector<POINT> points;
    for (const auto [x, y] : profile.Curve(plot.right - plot.left, plot.bottom - plot.top))
        points.push_back({plot.left + x, plot.bottom - y});
    const saved_dc_t unclipped(dc);
    IntersectClipRect(dc, plot.left, plot.top, plot.right, plot.bottom);
    Polyline(dc, points.data(), static_cast<int>(points.size()));
    SelectObject(dc, g_RedBrush);
    for (const auto [x, y] : points)
        PatBlt(dc, x - kMarkSize / 2, y - kMarkSize / 2, kMarkSize, kMarkSize, PATCOPY);
}

}  // namespace

void PaintAltitudeProfile(const altitude_profile_t& profile, const canvas_t& canvas, bool focused) {
    canvas.Fill(g_WhiteBrush);
    const RECT plot{kMargins.left, kMargins.top, canvas.Width() - kMargins.right, canvas.Height() - kMargins.bottom};
    if (!IsRectEmpty(&plot)) {
        const brush_t fill(CreateSolidBrush(kPlotColor));
        const saved_dc_t saved(canvas);
        SelectObject(canvas, fill);
        SelectObject(canvas, g_BlackPen);
        SelectObject(canvas, g_SmallFont);
        Rectangle(canvas, plot.left, plot.top, plot.right, plot.bottom);
        DrawAxes(canvas, profile, plot);
        DrawCurve(canvas, profile, plot);
    }
    if (focused) {
        const RECT frame{kFocusInset, kFocusInset, canvas.Width() - kFocusInset, canvas.Height() - kFocusInset};
        DrawFocusRect(canvas, &frame);
    }
}
