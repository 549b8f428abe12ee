#include "shell/view/win/map_view.h"

#include <windowsx.h>

#include "automation/view_object.h"
#include "devices/garmin/win/garmin_panel.h"
#include "devices/gps/win/gps_panel.h"
#include "devices/gps/win/live_position.h"
#include "editing/win/label_editor.h"
#include "shell/app.h"
#include "shell/exception_guard.h"
#include "shell/shared_gdi.h"
#include "shell/status_bar.h"
#include "shell/tools/tools.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/map_tip.h"
#include "shell/view/win/mini_map.h"
#include "shell/view/win/overlays.h"
#include "shell/view/win/road_pens.h"
#include "shell/view/win/selection_highlight.h"
#include "shell/view/win/snap_options_window.h"
#include "shell/view/win/view_scrolling.h"

namespace {

constexpr char kClassName[] = "korvane_map";

constexpr UINT_PTR kTipTimer = 10;
constexpr UINT kTipDelayMs = 500;
constexpr UINT_PTR kResizeTimer = 11;
constexpr UINT kResizeDelayMs = 100;

// From the view's left and bottom edges.
constexpr POINT kScaleBarInset = {20, 40};

std::optional<pixel_t> g_LastMouseMove;

void OnSize(HWND window, pixel_size_t size) {
    if (!g_MainWindow || IsIconic(g_MainWindow) || size == g_ViewSize)
        return;
    g_ViewSize = size;
    SetTimer(window, kResizeTimer, kResizeDelayMs, nullptr);
}

void OnTimer(UINT_PTR timer) {
    KillTimer(g_MapView, timer);
    if (timer == kTipTimer) {
        UpdateMapTip();
    } else if (timer == kResizeTimer && !g_Busy) {
        UpdateViewTransform();
        RedrawMap();
    }
}

// The layers of the picture, from the bottom.
void DrawView(HDC dc, const RECT& update) {
    const RECT client = {0, 0, g_ViewSize.width, g_ViewSize.height};
    if (g_BackBuffer)
        g_BackBuffer->CopyTo(dc, 0, 0);
    DrawSelection(dc);
    ToolOnPaint(dc, update);
    const POINT scale_bar = {kScaleBarInset.x, client.bottom - kScaleBarInset.y};
    if (g_ShowGrid)
        DrawGrid(dc, client, g_ShowRuler ? ScaleBarBounds(dc, scale_bar.x, scale_bar.y) : RECT{});
    if (g_ShowRuler)
        DrawScaleBar(dc, scale_bar.x, scale_bar.y);
    if (IsGpsRunning())
        DrawGpsMarker(dc);
}

void OnPaint(HWND window) {
    {
        const paint_dc_t dc(window);
        const saved_dc_t saved(dc);
        DrawView(dc, dc.UpdateRect());
    }
    ShowMapTip(false);
    SetTimer(window, kTipTimer, kTipDelayMs, nullptr);
}

// The position in the message has only 16 bits.
void OnScrollBar(int which, int code) {
    SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
    GetScrollInfo(g_MapView, which, &info);
    OnViewScroll(which == SB_HORZ ? code : kNoScroll, info.nTrackPos, which == SB_VERT ? code : kNoScroll,
                 info.nTrackPos);
}

void OnMouseMove(int x, int y, unsigned keys) {
    if (g_Busy || std::exchange(g_LastMouseMove, pixel_t{x, y}) == pixel_t{x, y})
        return;
    ShowMapTip(false);
    if (!g_Capture.capturing)
        SetTimer(g_MapView, kTipTimer, kTipDelayMs, nullptr);
    if (!g_Capture.capturing || GetCurrentToolId() != DragTool)
        ShowPositionOfPixel(x, y);
    ToolOnMouseMove(x, y, keys);
}

void OnMouseButton(UINT message, int x, int y, unsigned keys) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetFocus(g_MainWindow);
    switch (message) {
        case WM_LBUTTONDOWN:
            KillTimer(g_MapView, kTipTimer);
            ShowMapTip(false);
            if (!g_Busy && !FireOnLeftDown(x, y))
                ToolOnLButtonDown(x, y, keys);
            break;
        case WM_LBUTTONUP:
            // A drag whose end the tool does not see must not go on.
            if (FireOnLeftUp(x, y))
                AbortMouseCapture();
            else
                ToolOnLButtonUp(x, y, keys);
            break;
        case WM_LBUTTONDBLCLK:
            if (!g_Busy && !FireOnDoubleClick(x, y))
                ToolOnLButtonDblClk(x, y, keys);
            break;
        // A quick second click of the right button comes as a double click.
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            if (!FireOnRightDown(x, y))
                ToolOnRButtonDown(x, y, keys);
            break;
        case WM_RBUTTONUP:
            if (!g_Capture.capturing && !g_Busy && !FireOnRightUp(x, y))
                ToolOnRButtonUp(x, y, keys);
            break;
    }
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = GET_X_LPARAM(lparam);
    const int y = GET_Y_LPARAM(lparam);
    const auto keys = static_cast<unsigned>(wparam);
    switch (message) {
        case WM_SIZE: OnSize(window, {x, y}); return 0;
        case WM_SIZING: return TRUE;
        case WM_TIMER: OnTimer(wparam); return 0;
        case WM_DISPLAYCHANGE: RedrawMap(); return 0;
        case WM_PAINT: OnPaint(window); return 0;
        case WM_HSCROLL: OnScrollBar(SB_HORZ, LOWORD(wparam)); return 0;
        case WM_VSCROLL: OnScrollBar(SB_VERT, LOWORD(wparam)); return 0;
        case WM_CAPTURECHANGED: AbortMouseCapture(); return 0;
        case WM_MOUSEMOVE: OnMouseMove(x, y, keys); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: OnMouseButton(message, x, y, keys); return 0;
        case WM_SETCURSOR:
            SetCursor(reinterpret_cast<HWND>(wparam) == window && x == HTCLIENT ? g_ShownCursor.load() : g_ArrowCursor);
            return TRUE;
        default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK MapViewWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return GuardCallback([&] { return HandleMessage(window, message, wparam, lparam); });
}

void DisableScrollBars() {
    const SCROLLINFO disabled = {sizeof disabled, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 1, 2, 0};
    for (const int bar : {SB_HORZ, SB_VERT})
        SetScrollInfo(g_MapView, bar, &disabled, TRUE);
}

void Repaint(const RECT* rect) {
    if (!g_MapView)
        return;
    InvalidateRect(g_MapView, rect, FALSE);
    // Another thread might hold the lock for which the painting would wait.
    if (IsMainThread())
        UpdateWindow(g_MapView);
}

}  // namespace

bool CreateMapView(const RECT& bounds) {
    LoadViewFlags();
    const WNDCLASSA window_class = {.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_OWNDC,
                                    .lpfnWndProc = MapViewWndProc,
                                    .hInstance = g_AppInstance,
                                    .hCursor = g_ToolCursor,
                                    .hbrBackground = g_GreyBrush,
                                    .lpszClassName = kClassName};
    RegisterClassA(&window_class);
    g_MapView = CreateWindowExA(WS_EX_CLIENTEDGE, kClassName, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL,
                                bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                g_MainWindow, nullptr, g_AppInstance, nullptr);
    if (!g_MapView)
        return false;
    SetWindowPos(g_MapView, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    DisableScrollBars();
    if (!CreateMapTooltip() || !CreateMiniMap() || !CreateGpsPanel() || !CreateSnapOptionsWindow() ||
        !CreateLabelEditWindow(g_MapView) || !CreateGarminPanel())
        return false;
    CreateRoadClassPens();
    return true;
}

void DestroyMapViewGdi() {
    DestroyMiniMapGdi();
    DeleteRoadClassPens();
    ForgetSelectionHighlight();
    g_BackBuffer.reset();
}

void InvalidateMapView() {
    Repaint(nullptr);
}

void InvalidateMapView(const RECT& rect) {
    Repaint(&rect);
}

POINT GetCursorInView() {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(g_MapView, &cursor);
    return cursor;
}

bool IsCursorOverView() {
    POINT cursor{};
    return GetCursorPos(&cursor) && WindowFromPoint(cursor) == g_MapView;
}

void ShowPositionOfPixel(int x, int y) {
    const std::lock_guard lock(g_MapLock);
    if (!IsMapExtentEmpty())
        ShowCursorPosition(ViewToMap(x, y));
}
