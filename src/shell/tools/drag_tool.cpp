#include "shell/tools/drag_tool.h"

#include "resources/picture_ids.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/view_scrolling.h"

void CDragTool::Activate() {
    SetToolCursor(kCursorHand);
}

void CDragTool::OnCaptureLost() {
    Drop();
}

void CDragTool::OnLButtonDown(int x, int y, unsigned) {
    SetToolCursor(kCursorGrab);
    BeginMouseCapture(x, y);
    thumbs_at_press_ = {GetScrollPos(g_MapView, SB_HORZ), GetScrollPos(g_MapView, SB_VERT)};
}

void CDragTool::OnLButtonUp(int, int, unsigned) {
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    Drop();
}

void CDragTool::OnMouseMove(int x, int y, unsigned) {
    if (g_Capture.capturing) {
        OnViewScroll(SB_THUMBTRACK, thumbs_at_press_.x + g_Capture.start.x - x, SB_THUMBTRACK,
                     thumbs_at_press_.y + g_Capture.start.y - y);
    }
}

void CDragTool::Drop() {
    SetToolCursor(kCursorHand);
    OnViewScroll(SB_ENDSCROLL, 0, SB_ENDSCROLL, 0);
}
