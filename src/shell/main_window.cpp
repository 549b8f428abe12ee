#include "shell/main_window.h"

#include <shellapi.h>
#include <windowsx.h>

#include "automation/application.h"
#include "core/document.h"
#include "core/host.h"
#include "core/typed_file_names.h"
#include "devices/gps/track_log.h"
#include "platform/settings.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/document_commands.h"
#include "shell/exception_guard.h"
#include "shell/languages.h"
#include "shell/scale_box.h"
#include "shell/status_bar.h"
#include "shell/toolbar.h"
#include "shell/tools/tools.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/view_scrolling.h"
#include "shell/view/zoom.h"

namespace {

constexpr char kWindowClass[] = "korvane";
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr LONG kMinViewSize = 100;

// The paging keys go diagonally, as they lie on the numeric keypad.
constexpr struct {
    WPARAM key;
    int horizontal;
    int vertical;
} kScrollKeys[] = {
    {VK_HOME, SB_LINELEFT, SB_LINEUP}, {VK_UP, kNoScroll, SB_LINEUP},        {VK_PRIOR, SB_LINERIGHT, SB_LINEUP},
    {VK_LEFT, SB_LINELEFT, kNoScroll}, {VK_RIGHT, SB_LINERIGHT, kNoScroll},  {VK_END, SB_LINELEFT, SB_LINEDOWN},
    {VK_DOWN, kNoScroll, SB_LINEDOWN}, {VK_NEXT, SB_LINERIGHT, SB_LINEDOWN},
};

RECT ClientRect(HWND window) {
    RECT rect = {};
    GetClientRect(window, &rect);
    return rect;
}

SIZE WindowSize(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void PullFloatingWindowsInside() {
    const RECT view = ClientRect(g_MapView);
    for (HWND child = GetWindow(g_MapView, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowRect(HWND_DESKTOP, g_MapView, &rect);
        const auto pull = [](LONG start, LONG excess) { return excess > 0 ? std::max(start - excess, 0L) : start; };
        SetWindowPos(child, nullptr, pull(rect.left, rect.right - view.right),
                     pull(rect.top, rect.bottom - view.bottom), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void OnSize(WPARAM kind) {
    // A minimised window has no client area, and laying that out would push the floating windows into a corner.
    if (kind == SIZE_MINIMIZED || !g_MapView)
        return;
    if (kind == SIZE_RESTORED) {
        const SIZE size = WindowSize(g_MainWindow);
        WriteSettingInt("MainWidth", size.cx);
        WriteSettingInt("MainHeight", size.cy);
    }
    if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED)
        WriteSettingBool("MainMaximized", kind == SIZE_MAXIMIZED);

    const RECT view = GetMapViewBounds();
    SetWindowPos(g_MapView, nullptr, 0, 0, view.right - view.left, view.bottom - view.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PullFloatingWindowsInside();
    SendMessageA(g_StatusBar, WM_SIZE, 0, 0);
    SendMessageA(g_Toolbar, WM_SIZE, 0, 0);
}

// False when the user wants to go on working.
bool PrepareToClose() {
    if (g_Busy)
        CancelLoading();
    return PromptSaveModified();
}

// The view's own right clicks reach the tool without this message. What comes here from the mouse is a click on the
// title bar, the toolbar or the status bar, whose position is not the view's: only the menu key asks the tool.
bool OnContextMenu(LPARAM position) {
    const bool by_keyboard = GET_X_LPARAM(position) == -1 && GET_Y_LPARAM(position) == -1;
    if (!by_keyboard)
        return false;
    const POINT point = GetCursorInView();
    ToolOnContextMenu(point.x, point.y);
    return true;
}

void OnKeyDown(WPARAM pressed_key) {
    for (const auto& [key, horizontal, vertical] : kScrollKeys) {
        if (key == pressed_key)
            OnViewScroll(horizontal, 0, vertical, 0);
    }
}

void EndScroll() {
    OnViewScroll(SB_ENDSCROLL, 0, SB_ENDSCROLL, 0);
}

void OnMouseWheel(int delta, unsigned keys, POINT position) {
    const bool forward = delta > 0;
    if (keys & MK_CONTROL) {
        if (g_Busy)
            return;
        ScreenToClient(g_MapView, &position);
        SetViewScaleAt(forward ? g_ViewScale / kZoomStep : g_ViewScale * kZoomStep, position.x, position.y, true);
        return;
    }
    for (int lines = std::abs(delta) / WHEEL_DELTA; lines > 0; --lines) {
        if (keys & MK_SHIFT)
            OnViewScroll(forward ? SB_LINERIGHT : SB_LINELEFT, 0, kNoScroll, 0);
        else
            OnViewScroll(kNoScroll, 0, forward ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    EndScroll();
}

// The names as the system has them: the narrow ones would have similar letters for those that the code page lacks.
void OnDropFiles(HDROP drop) {
    constexpr UINT kQueryCount = UINT_MAX;
    std::vector<std::u16string> names(DragQueryFileW(drop, kQueryCount, nullptr, 0));
    for (UINT i = 0; i < names.size(); ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        names[i].resize(length);
        DragQueryFileW(drop, i, reinterpret_cast<wchar_t*>(names[i].data()), length + 1);
    }
    DragFinish(drop);
    if (const std::vector<std::string> paths = UsableFileNames(names); !paths.empty())
        OpenMapFiles(paths, false);
}

void OnCommand(int id, int notification) {
    if (id == kScaleBoxId)
        OnScaleBoxNotification(notification);
    else
        RunCommand(id);
}

LRESULT OnMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); break;
        case WM_SIZE: OnSize(w); break;
        case WM_SIZING: return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(w) != WA_INACTIVE && !HIWORD(w))
                UpdateCommandUI();
            break;
        case WM_CLOSE:
            if (PrepareToClose()) {
                CloseGpsTrackLog();
                DestroyWindow(window);
            }
            break;
        // Logging off sends no WM_CLOSE.
        case WM_QUERYENDSESSION: return PrepareToClose();
        case WM_DRAWITEM: return DrawProgressPart(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        case WM_NOTIFY: OnToolbarNotify(*reinterpret_cast<NMHDR*>(l)); break;
        case WM_CONTEXTMENU:
            if (!OnContextMenu(l))
                return DefWindowProcA(window, message, w, l);
            break;
        case WM_COMMAND: OnCommand(LOWORD(w), HIWORD(w)); break;
        case WM_KEYDOWN: OnKeyDown(w); break;
        case WM_KEYUP: EndScroll(); break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: SetFocus(window); break;
        case WM_MOUSEWHEEL:
            OnMouseWheel(GET_WHEEL_DELTA_WPARAM(w), GET_KEYSTATE_WPARAM(w), {GET_X_LPARAM(l), GET_Y_LPARAM(l)});
            break;
        case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(w)); break;
        case kLoadFinishedMessage: w == 0 ? FireOnFileLoaded() : FireOnFileLoadFailed(); break;
        case kRunTaskMessage: (*reinterpret_cast<const std::function<void()>*>(l))(); break;
        case kPostedCallMessage: reinterpret_cast<void (*)()>(l)(); break;
        default: return DefWindowProcA(window, message, w, l);
    }
    return 0;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return GuardCallback([&] { return OnMessage(window, message, w, l); });
}

}  // namespace

bool CreateMainWindow() {
    const WNDCLASSA window_class = {
        .style = CS_HREDRAW | CS_VREDRAW,
        .lpfnWndProc = MainWndProc,
        .hInstance = g_AppInstance,
        .hIcon = LoadIconA(g_AppInstance, MAKEINTRESOURCEA(kIconApplication)),
        .hCursor = g_ArrowCursor,
        .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
        .lpszClassName = kWindowClass,
    };
    RegisterClassA(&window_class);
    g_MainWindow =
        CreateWindowExA(0, kWindowClass, kProductTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, 0,
                        ReadSettingInt("MainWidth", kDefaultWidth), ReadSettingInt("MainHeight", kDefaultHeight),
                        nullptr, LangLoadMenu(IDR_MAIN_MENU), g_AppInstance, nullptr);
    return g_MainWindow != nullptr;
}

void DestroyMainWindow() {
    if (IsWindow(g_MainWindow)) {
        DestroyWindow(g_MainWindow);
        // No loop waits for the quit message of that.
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    g_MainWindow = g_MapView = g_Toolbar = g_StatusBar = g_ScaleBox = nullptr;
}

RECT GetMapViewBounds() {
    const RECT client = ClientRect(g_MainWindow);
    const LONG top = ClientRect(g_Toolbar).bottom - 1;
    const LONG height = client.bottom - top - WindowSize(g_StatusBar).cy;
    return {0, top, std::max(client.right, kMinViewSize), top + std::max(height, kMinViewSize)};
}
