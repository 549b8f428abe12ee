#include "shell/view/win/mini_map.h"

#include <windowsx.h>

#include "platform/settings.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/exception_guard.h"
#include "shell/shared_gdi.h"
#include "shell/view/mini_map_layout.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/floating_windows.h"
#include "shell/view/win/map_view.h"

namespace {

constexpr char kClassName[] = "mapview_mm";
constexpr DWORD kStyle = WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
constexpr DWORD kExtendedStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr char kShownSetting[] = "ShowMiniMap";
constexpr floating_place_t kPlace = {"MiniMapX", "MiniMapY"};

HWND g_MiniMap = nullptr;
std::optional<canvas_t> g_Picture;
pen_t g_WideFramePen;

pixel_size_t PictureSize() {
    return g_Picture ? pixel_size_t{g_Picture->Width(), g_Picture->Height()} : pixel_size_t();
}

void Paint(HWND window) {
    const paint_dc_t dc(window);
    const saved_dc_t saved(dc);
    RECT client{};
    GetClientRect(window, &client);
    if (g_Picture)
        g_Picture->CopyTo(dc, 1, 1);
    FrameRect(dc, &client, g_BlackBrush);
    if (const auto frame = MiniMapFrame(PictureSize())) {
        SelectObject(dc, g_NullBrush);
        for (const HPEN pen : {g_WideFramePen.Get(), g_GridPen}) {
            SelectObject(dc, pen);
            Rectangle(dc, frame->left, frame->top, frame->right, frame->bottom);
        }
    }
}

void OnClick(pixel_t click) {
    if (const auto origin = OriginForMiniMapClick(PictureSize(), click)) {
        ScrollViewTo(origin->x, origin->y);
        RedrawMap();
    }
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: Paint(window); return 0;
        case WM_LBUTTONUP: OnClick({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: SetFocus(g_MainWindow); return 0;
        case WM_MOVE: kPlace.Store(window); return 0;
        case WM_CLOSE: ShowMiniMap(false); return 0;
        case WM_DESTROY: UnregisterFloatingWindow(window); return 0;
        default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK MiniMapWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return GuardCallback([&] { return HandleMessage(window, message, wparam, lparam); });
}

// After a fit of the whole map, it lies in the middle of the back buffer.
void TakePicture(const canvas_t& picture) {
    const std::lock_guard lock(g_MapLock);
    const int width = FloorToPixel(g_Map.bbox.Width() * g_PixelsPerDegree.x + 0.5f);
    const int height = FloorToPixel(g_Map.bbox.Height() * g_PixelsPerDegree.y + 0.5f);
    picture.Fill(g_WhiteBrush);
    if (width <= 0 || height <= 0 || !g_BackBuffer)
        return;
    SetStretchBltMode(picture, HALFTONE);
    SetBrushOrgEx(picture, 0, 0, nullptr);
    StretchBlt(picture, 0, 0, picture.Width(), picture.Height(), *g_BackBuffer, (g_ViewSize.width - width) / 2,
               (g_ViewSize.height - height) / 2, width, height, SRCCOPY);
}

void ResizeWindow(int width, int height) {
    SetWindowPos(g_MiniMap, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool CreateMiniMap() {
    const WNDCLASSA window_class = {.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC,
                                    .lpfnWndProc = MiniMapWndProc,
                                    .hInstance = g_AppInstance,
                                    .hCursor = g_ArrowCursor,
                                    .lpszClassName = kClassName};
    RegisterClassA(&window_class);
    const DWORD visible = ReadSettingBool(kShownSetting, true) ? WS_VISIBLE : 0;
    const POINT corner = kPlace.Read();
    g_MiniMap = CreateWindowExA(kExtendedStyle, kClassName, GetResString(IDS_MINI_MAP), kStyle | visible, corner.x,
                                corner.y, 1, 1, g_MapView, nullptr, g_AppInstance, nullptr);
    if (!g_MiniMap)
        return false;
    g_WideFramePen = pen_t(CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
    RegisterFloatingWindow(g_MiniMap);
    return true;
}

void DestroyMiniMapGdi() {
    g_Picture.reset();
    g_WideFramePen.Close();
}

void UpdateMiniMap() {
    const pixel_size_t size = MiniMapPictureSize();
    TakePicture(g_Picture.emplace(size.width, size.height));

    RECT frame = {0, 0, size.width, size.height};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
    ResizeWindow(frame.right - frame.left, frame.bottom - frame.top);

    const RECT view = {0, 0, g_ViewSize.width, g_ViewSize.height};
    if (RECT bounds = BoundsInView(g_MiniMap); !IntersectRect(&bounds, &bounds, &view))
        SetWindowPos(g_MiniMap, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ClearMiniMap() {
    g_Picture.reset();
    ResizeWindow(0, 0);
}

void RefreshMiniMap() {
    if (g_MiniMap)
        RedrawWindow(g_MiniMap, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool IsMiniMapShown() {
    return GetWindowStyle(g_MiniMap) & WS_VISIBLE;
}

POINT BelowMiniMap() {
    if (!IsMiniMapShown())
        return {};
    const RECT bounds = BoundsInView(g_MiniMap);
    return {bounds.left, bounds.bottom};
}

void SetMiniMapVisible(bool show) {
    ShowWindow(g_MiniMap, show ? SW_SHOWNA : SW_HIDE);
}

void ShowMiniMap(bool show) {
    SetMiniMapVisible(show);
    WriteSettingBool(kShownSetting, show);
    UpdateCommandUI();
}
