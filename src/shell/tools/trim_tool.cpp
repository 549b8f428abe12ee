#include "shell/tools/trim_tool.h"

#include "core/types/type_set.h"
#include "editing/mapops/cut_map.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/shared_gdi.h"
#include "shell/tools/context_menu.h"
#include "shell/view/view_transform.h"

void CTrimTool::Activate() {
    SetToolCursor(kCursorTrim);
}

void CTrimTool::OnLButtonDown(int x, int y, unsigned) {
    const point_t point = ViewToMap(x, y);
    HitTestTrimRectSide(point);
    if (!grip_)
        rect_ = {point.x, point.y, point.x, point.y};
    BeginMouseCapture(x, y);
    InvalidateMapView();
}

void CTrimTool::OnMouseMove(int x, int y, unsigned) {
    if (!g_Capture.capturing)
        return HitTestTrimRectSide(ViewToMap(x, y));
    MoveGripTo(ViewToMap(x, y));
    RoundAndRepaint();
}

void CTrimTool::OnLButtonUp(int x, int y, unsigned) {
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    MoveGripTo(ViewToMap(x, y));
    Settle();
}

void CTrimTool::OnContextMenu(int, int) {
    if (g_Busy)
        return;
    context_menu_t menu(context_popup_t::kTrim);
    menu.Enable(IDM_TRIM_OUTSIDE, HasArea());
    menu.Show();
}

bool CTrimTool::OnCommand(int command) {
    if (command == IDM_TRIM_OUTSIDE && HasArea()) {
        TrimMap(rect_, false);
        return true;
    }
    if (command == IDM_TRIM_PROPERTIES && !rect_.IsEmpty()) {
        ShowRectBoundsDialog(g_MainWindow, rect_);
        InvalidateMapView();
        return true;
    }
    return false;
}

void CTrimTool::OnPaint(HDC dc, const RECT&) {
    if (rect_ == rect_t() || rect_.x0 == rect_.x1 || rect_.y0 == rect_.y1)
        return;
    const pixel_t a = MapToView({rect_.x0, rect_.y0});
    const pixel_t b = MapToView({rect_.x1, rect_.y1});
    // Far outside the view, GDI's coordinates would overflow.
    const auto clamp_x = [](int x) { return std::clamp(x, -1, g_ViewSize.width + 1); };
    const auto clamp_y = [](int y) { return std::clamp(y, -1, g_ViewSize.height + 1); };
    const RECT frame = {clamp_x(std::min(a.x, b.x)), clamp_y(std::min(a.y, b.y)), clamp_x(std::max(a.x, b.x)),
                        clamp_y(std::max(a.y, b.y))};
    FrameRect(dc, &frame, g_GreyBrush);
}

// Trimming to the rectangle that was never drawn would delete the whole map.
bool CTrimTool::HasArea() const {
    return rect_.Width() > 0 && rect_.Height() > 0;
}

void CTrimTool::HitTestTrimRectSide(point_t point) {
    constexpr float kGripPixels = 4;
    grip_ = rect_.IsEmpty() ? std::nullopt
                            : FindRectSideNear(rect_, point, kGripPixels / g_PixelsPerDegree.y, g_Map.x_scale);
    if (!grip_)
        return SetToolCursor(kCursorTrim);
    const bool upright = grip_ == rect_side_t::kWest || grip_ == rect_side_t::kEast;
    SetToolCursor(LoadCursor(nullptr, upright ? IDC_SIZEWE : IDC_SIZENS));
}

void CTrimTool::MoveGripTo(point_t point) {
    if (grip_ == rect_side_t::kWest)
        rect_.x0 = point.x;
    if (grip_ == rect_side_t::kSouth)
        rect_.y0 = point.y;
    if (!grip_ || grip_ == rect_side_t::kEast)
        rect_.x1 = point.x;
    if (!grip_ || grip_ == rect_side_t::kNorth)
        rect_.y1 = point.y;
}

void CTrimTool::Settle() {
    if (rect_.x1 < rect_.x0)
        std::swap(rect_.x0, rect_.x1);
    if (rect_.y1 < rect_.y0)
        std::swap(rect_.y0, rect_.y1);
    RoundAndRepaint();
}

// To the grid of the coarsest level that holds objects, and so to all the finer ones.
void CTrimTool::RoundAndRepaint() {
    if (g_Map.levels.size() >= 2)
        g_Map.type_set->RoundRect(g_Map.levels, g_Map.levels.size() - 2, rect_);
    InvalidateMapView();
}
