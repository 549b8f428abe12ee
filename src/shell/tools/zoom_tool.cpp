#include "shell/tools/zoom_tool.h"

#include "resources/picture_ids.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"

namespace {

void ZoomToRectangle(POINT from, POINT to) {
    const float share = std::max(static_cast<float>(std::abs(to.x - from.x)) / g_ViewSize.width,
                                 static_cast<float>(std::abs(to.y - from.y)) / g_ViewSize.height);
    CenterViewOn(ViewToMap((from.x + to.x) / 2, (from.y + to.y) / 2));
    SetViewScale(g_ViewScale * share, false);
    // The view has moved even where the scale stays.
    RedrawMap();
}

}  // namespace

void CZoomTool::Activate() {
    SetToolCursor(kCursorZoom);
}

void CZoomTool::OnCaptureLost() {
    OnActionCancel();
}

void CZoomTool::OnLButtonDown(int x, int y, unsigned) {
    SetToolCursor(kCursorZoomIn);
    BeginMouseCapture(x, y);
}

void CZoomTool::OnLButtonUp(int x, int y, unsigned) {
    SetToolCursor(kCursorZoom);
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    if (IsClick(g_Capture.start, x, y))
        SetViewScaleAt(g_ViewScale / kZoomStep, x, y, true);
    else
        ZoomToRectangle(g_Capture.start, {x, y});
}

void CZoomTool::OnRButtonDown(int x, int y, unsigned) {
    right_press_ = {x, y};
    SetToolCursor(kCursorZoomOut);
}

void CZoomTool::OnRButtonUp(int x, int y, unsigned) {
    SetToolCursor(kCursorZoom);
    if (IsClick(right_press_, x, y))
        SetViewScaleAt(g_ViewScale * kZoomStep, x, y, true);
}

void CZoomTool::OnMouseMove(int x, int y, unsigned) {
    SetToolCursor(g_Capture.capturing && !IsClick(g_Capture.start, x, y) ? kCursorZoomRect : kCursorZoom);
    if (g_Capture.capturing)
        InvalidateMapView();
}

tool_shortcuts_t CZoomTool::GetShortcutMode() const {
    return g_Capture.capturing ? tool_shortcuts_t::kAction : tool_shortcuts_t::kCommon;
}

void CZoomTool::OnActionCancel() {
    EndMouseCapture();
    SetToolCursor(kCursorZoom);
    InvalidateMapView();
}

void CZoomTool::OnPaint(HDC dc, const RECT&) {
    if (!g_Capture.capturing)
        return;
    const auto [left, right] = std::minmax(g_Capture.start.x, g_Capture.current.x);
    const auto [top, bottom] = std::minmax(g_Capture.start.y, g_Capture.current.y);
    const RECT frame = {left + 1, top + 1, right, bottom};
    FrameRect(dc, &frame, g_GreyBrush);
}
