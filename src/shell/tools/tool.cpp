#include "shell/tools/tool.h"

#include <utility>

#include "shell/app.h"
#include "shell/view/win/map_view.h"

void BeginMouseCapture(int x, int y) {
    if (g_Capture.capturing)
        return;
    SetCapture(g_MapView);
    g_Capture = {.capturing = true, .start = {x, y}, .start_tick = GetTickCount(), .current = {x, y}};
}

void EndMouseCapture() {
    if (std::exchange(g_Capture.capturing, false) && GetCapture() == g_MapView)
        ReleaseCapture();
}

void SetToolCursor(HCURSOR cursor) {
    g_ShownCursor = g_ToolCursor = cursor;
    if (IsCursorOverView())
        SetCursor(cursor);
}

void SetToolCursor(int cursor_id) {
    SetToolCursor(LoadCursorA(g_AppInstance, MAKEINTRESOURCEA(cursor_id)));
}

bool IsClick(POINT press, int x, int y) {
    return std::abs(x - press.x) < g_DragThreshold.cx && std::abs(y - press.y) < g_DragThreshold.cy;
}
