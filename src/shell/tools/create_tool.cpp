#include "shell/tools/create_tool.h"

#include "core/drawing_defaults.h"
#include "editing/create_actions.h"
#include "editing/win/label_editor.h"
#include "editing/win/type_chooser.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/tools/context_menu.h"
#include "shell/tools/snap_drawing.h"
#include "shell/view/detail_levels.h"
#include "shell/view/win/far_parts.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/snap_options_window.h"

namespace {

// By kind.
constexpr int kCursors[kKindCount] = {kCursorCreatePoint, kCursorCreatePolyline, kCursorCreatePolygon};
constexpr size_t kFewestPoints[kKindCount] = {1, 2, 3};

}  // namespace

void CCreateTool::SetCreateMode(rgn_kind_t mode) {
    mode_ = mode;
    SetCreateCursor();
    Discard();
    InvalidateMapView();
}

void CCreateTool::OnMapClose() {
    Discard();
}

void CCreateTool::Activate() {
    ShowSnapOptionsWindow();
    SetCreateCursor();
    Discard();
}

void CCreateTool::Deactivate() {
    HideSnapOptionsWindow();
}

void CCreateTool::OnLButtonDown(int, int, unsigned) {
    pressed_ = true;
}

void CCreateTool::OnLButtonUp(int x, int y, unsigned keys) {
    if (!std::exchange(pressed_, false) || g_Busy)
        return;
    SetCreateCursor();
    const point_t point = snapper_.Follow(Line(), {x, y}, {.control = SnapKeys(keys).control});
    if (mode_ == kPoint)
        return Create({point});
    if (points_.empty() || points_.back() != point) {
        points_.push_back(point);
        snapper_.AutoMark(point, Line());
    }
    InvalidateMapView();
}

void CCreateTool::OnRButtonUp(int x, int y, unsigned) {
    OnContextMenu(x, y);
}

void CCreateTool::OnMouseMove(int x, int y, unsigned keys) {
    SetCreateCursor();
    const snap_candidate_t before = snapper_.Result();
    const bool had_markers = !snapper_.Markers().empty();
    const point_t point = snapper_.Follow(Line(), {x, y}, SnapKeys(keys));
    if (!points_.empty() || had_markers || !snapper_.Markers().empty())
        InvalidateMapView();
    else if (point != before.point || snapper_.Result().kind != before.kind)
        RepaintSnap(before.point, point);
}

void CCreateTool::OnContextMenu(int, int) {
    if (!g_Busy && !points_.empty())
        context_menu_t(context_popup_t::kCreate).Show();
}

// One stray key must not cost a long line, so Esc only offers to discard it.
void CCreateTool::OnActionCancel() {
    const POINT cursor = GetCursorInView();
    OnContextMenu(cursor.x, cursor.y);
}

// Enter and Backspace arrive here as well.
bool CCreateTool::OnCommand(int command) {
    switch (command) {
        case IDM_CREATE_DISCARD: Discard(); break;
        case IDM_CREATE_CONTINUE: break;
        case IDM_ACTION_ENTER: Finish(); break;
        case IDM_ACTION_BACK: RemoveLastPoint(); break;
        case IDM_SNAP_DELETE_MARKERS: snapper_.ClearMarkers(); break;
        default: return false;
    }
    InvalidateMapView();
    return true;
}

void CCreateTool::OnPaint(HDC dc, const RECT&) {
    const point_t next = snapper_.Result().point;
    DrawSnap(dc, snapper_, next);
    if (points_.empty())
        return;
    std::vector<POINT> outline;
    const auto append = [&](point_t point) { outline.push_back({MapToViewX(point.x), MapToViewY(point.y)}); };
    std::ranges::for_each(points_, append);
    append(next);
    if (mode_ == kPolygon)
        append(points_.front());
    CutFarParts(outline, figure_t::kLine);

    const pen_t pen(CreatePen(PS_SOLID, GetNewObjectWidth(), GetNewObjectColor()));
    const saved_dc_t saved(dc);
    SelectObject(dc, pen);
    SetROP2(dc, R2_COPYPEN);
    Polyline(dc, outline.data(), static_cast<int>(outline.size()));
}

void CCreateTool::SetCreateCursor() const {
    SetToolCursor(kCursors[mode_]);
}

edited_line_t CCreateTool::Line() const {
    return {points_, mode_ == kPolygon, GetEffectiveLevel(g_ViewScale), static_cast<int>(points_.size())};
}

void CCreateTool::Discard() {
    points_.clear();
    snapper_.Reset();
}

void CCreateTool::RemoveLastPoint() {
    if (points_.empty())
        return;
    snapper_.RemoveMarkerAt(points_.back());
    points_.pop_back();
    snapper_.RefreshMarkers(Line());
}

void CCreateTool::Finish() {
    if (points_.size() < kFewestPoints[mode_])
        return;
    snapper_.Reset();
    Create(std::exchange(points_, {}));
}

void CCreateTool::Create(std::vector<point_t> points) {
    g_Selection.clear();
    CreateObject(std::move(points), mode_, GetEffectiveLevel(g_ViewScale));
    ConvertSelectionToKind(g_MainWindow, mode_);
    StartLabelEdit();
}
