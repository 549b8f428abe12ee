#include "shell/tools/nodes_tool.h"

#include "core/host.h"
#include "editing/point_actions.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/shared_gdi.h"
#include "shell/tools/context_menu.h"
#include "shell/tools/node_commands.h"
#include "shell/tools/snap_drawing.h"
#include "shell/view/selection.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/markers.h"
#include "shell/view/win/snap_options_window.h"

namespace {

constexpr int kExternalNodeRadius = 4;
constexpr int kStartRingRadius = 6;

// The mouse has moved no more than it may between the two clicks of a double click.
bool WasJitter(const mouse_capture_t& drag) {
    const int dx = std::abs(drag.current.x - drag.start.x);
    const int dy = std::abs(drag.current.y - drag.start.y);
    return (dx == 0 && dy == 0) ||
           (dx <= 2 * GetSystemMetrics(SM_CXDOUBLECLK) && dy <= 2 * GetSystemMetrics(SM_CYDOUBLECLK) &&
            GetTickCount() - drag.start_tick <= GetDoubleClickTime());
}

void DrawVertexMark(HDC dc, const vertex_mark_t& mark) {
    const auto draw = [&](int radius, HPEN pen, HBRUSH brush) {
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        DrawOctagonMarker(dc, mark.at.x, mark.at.y, radius);
    };
    if (const rg_node_t* node = mark.node) {
        draw(node->external ? kExternalNodeRadius : kVertexMarkRadius, node->restricted ? g_RedPen : g_BlackPen,
             RoutingNodeBrush(node->ref_count, mark.parted));
        if (mark.starts_element)
            draw(kStartRingRadius, g_RedPen, g_NullBrush);
    } else if (mark.starts_element) {
        draw(kVertexMarkRadius, g_BlackPen, g_ShowRGNodes ? g_PinkBrush : g_MagentaBrush);
    } else {
        draw(kVertexMarkRadius, g_BlackPen, g_ShowRGNodes ? g_SilverBrush : g_YellowBrush);
    }
}

}  // namespace

void CNodesTool::OnMapClose() {
    hit_ = {};
    hover_point_.reset();
}

void CNodesTool::Activate() {
    ShowSnapOptionsWindow();
    SetToolCursor(kCursorNodes);
    hover_point_.reset();
    snapper_.Reset();
}

void CNodesTool::Deactivate() {
    HideSnapOptionsWindow();
}

void CNodesTool::OnCaptureLost() {
    SetToolCursor(kCursorNodes);
    snapper_.Reset();
    InvalidateMapView();
}

void CNodesTool::OnLButtonDown(int x, int y, unsigned) {
    hover_point_.reset();
    if (HitVertex(x, y)) {
        snapper_.ClearResult();
        return BeginMouseCapture(x, y);
    }
    SelectAtPoint(x, y, /*add=*/false, /*parts=*/false, /*refresh=*/false);
    if (g_Selection.size() == 1 && g_Selection.front().object && g_Selection.front().object->IsGpsItem())
        g_Selection.clear();
    ShowSelectionChange();
}

void CNodesTool::OnLButtonUp(int x, int y, unsigned keys) {
    SetToolCursor(kCursorNodes);
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    if (g_Busy || !hit_.IsStillValid())
        return OnCaptureLost();
    if (WasJitter(g_Capture))
        return InvalidateMapView();
    const point_t to = snapper_.Follow(hit_.Line(), {x, y}, SnapKeys(keys));
    snapper_.Reset();
    MovePoint(*hit_.object, hit_.element, hit_.index, to);
}

void CNodesTool::OnLButtonDblClk(int x, int y, unsigned) {
    if (HitVertexOrSegment(x, y))
        OnCommand(hit_.segment_point ? IDM_ELEMENT_COORDINATES : IDM_NODE_PROPERTIES);
}

void CNodesTool::OnRButtonUp(int x, int y, unsigned) {
    snapper_.Reset();
    OnContextMenu(x, y);
}

void CNodesTool::OnMouseMove(int x, int y, unsigned keys) {
    if (!g_Capture.capturing)
        return Hover(x, y);
    SetToolCursor(kCursorDragVertex);
    if (hit_.IsStillValid()) {
        const pixel_t snapped = MapToView(snapper_.Follow(hit_.Line(), {x, y}, SnapKeys(keys)));
        g_Capture.current = {snapped.x, snapped.y};
    }
    InvalidateMapView();
}

void CNodesTool::Hover(int x, int y) {
    const bool found = HitVertexOrSegment(x, y);
    SetToolCursor(!found ? kCursorNodes : hit_.segment_point ? kCursorOverSegment : kCursorOverVertex);
    snapper_.ClearResult();
    const std::optional<point_t> before = std::exchange(hover_point_, found ? hit_.segment_point : std::nullopt);
    if (before != hover_point_)
        RepaintSnap(before ? *before : *hover_point_, hover_point_ ? *hover_point_ : *before);
}

void CNodesTool::OnContextMenu(int x, int y) {
    if (g_Busy || !HitVertexOrSegment(x, y))
        return;
    context_point_ = {x, y};
    context_menu_t menu(hit_.segment_point ? context_popup_t::kLine : context_popup_t::kNode);
    menu.EnableEach([this](int command) { return IsNodeCommandEnabled(command, hit_); });
    menu.Show();
}

bool CNodesTool::OnCommand(int command) {
    if (command == IDM_SNAP_DELETE_MARKERS) {
        snapper_.ClearMarkers();
        InvalidateMapView();
        return true;
    }
    const bool at_context_point =
        command == IDM_NODE_DELETE || command == IDM_NODE_CONNECT || command == IDM_NODE_DISCONNECT;
    if (at_context_point && !HitVertex(context_point_.x, context_point_.y))
        return false;
    return hit_.IsStillValid() && RunNodeCommand(command, hit_);
}

void CNodesTool::OnPaint(HDC dc, const RECT& update) {
    const rgn_t* object = GetEditedObject();
    if (!object)
        return;
    const saved_dc_t saved(dc);
    SetROP2(dc, R2_COPYPEN);
    for (const vertex_mark_t& mark :
         CollectVertexMarks(*object, {update.left, update.top}, {update.right, update.bottom}))
        DrawVertexMark(dc, mark);
    if (g_Capture.capturing && hit_.IsStillValid()) {
        DrawSnap(dc, snapper_, ViewToMap(g_Capture.current.x, g_Capture.current.y));
        DrawRubberLines(dc);
    } else if (hover_point_) {
        DrawSnap(dc, snapper_, *hover_point_);
    }
}

void CNodesTool::DrawRubberLines(HDC dc) const {
    if (hit_.Element().points.size() < 2)
        return;
    SetROP2(dc, R2_XORPEN);
    SelectObject(dc, g_GreyPen);
    for (const point_t neighbour : hit_.Line().Neighbours())
        DrawLine(dc, {g_Capture.current.x, g_Capture.current.y}, MapToView(neighbour));
}

bool CNodesTool::HitVertex(int x, int y) {
    const std::optional<edit_hit_t> hit = HitTestEditedVertex(x, y);
    hit_ = hit.value_or(hit_);
    return hit.has_value();
}

bool CNodesTool::HitVertexOrSegment(int x, int y) {
    if (HitVertex(x, y))
        return true;
    const std::optional<edit_hit_t> hit = HitTestEditedSegment(x, y);
    hit_ = hit.value_or(hit_);
    return hit.has_value();
}
