#include "shell/view/win/map_tip.h"

#include <windows.h>

#include <commctrl.h>

#include "automation/view_object.h"
#include "shell/app.h"
#include "shell/view/hit_test.h"
#include "shell/view/map_tip_text.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/floating_windows.h"
#include "shell/view/win/map_view.h"

namespace {

constexpr int kMaxTipWidthPx = 400;
constexpr int kCursorGapPx = 3;

HWND g_MapTip = nullptr;
bool g_MapTipShown = false;

LRESULT SendToTool(UINT message, WPARAM wparam, std::string text = {}) {
    TOOLINFOA tool = {.cbSize = TTTOOLINFOA_V2_SIZE,
                      .uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT,
                      .hwnd = g_MapView,
                      .uId = reinterpret_cast<UINT_PTR>(g_MapView),
                      .lpszText = text.data()};
    return SendMessageA(g_MapTip, message, wparam, reinterpret_cast<LPARAM>(&tool));
}

std::string DescribePixel(POINT pixel) {
    if (std::string text = FireOnHover(pixel.x, pixel.y); !text.empty())
        return text;
    const std::lock_guard lock(g_MapLock);
    return DescribeHits(HitTestViewAll(pixel.x, pixel.y, nullptr, hit_mode_t::kObjectsAndPieces, kHitTolerancePx));
}

void PlaceAboveCursor() {
    POINT cursor{};
    RECT tip{};
    GetCursorPos(&cursor);
    GetClientRect(g_MapTip, &tip);
    SendMessageA(g_MapTip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(cursor.x + kCursorGapPx, cursor.y - tip.bottom - kCursorGapPx));
}

}  // namespace

bool CreateMapTooltip() {
    g_MapTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, g_MapView, nullptr, g_AppInstance, nullptr);
    if (!g_MapTip)
        return false;
    SendMessageA(g_MapTip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidthPx);
    return SendToTool(TTM_ADDTOOLA, 0, "map");
}

void UpdateMapTip() {
    const POINT cursor = GetCursorInView();
    const RECT client = {0, 0, g_ViewSize.width + 1, g_ViewSize.height + 1};
    if (IsCursorOverFloatingWindow() || !IsCursorOverView() || !PtInRect(&client, cursor))
        return;
    std::string text = DescribePixel(cursor);
    if (text.empty())
        return ShowMapTip(false);
    PlaceAboveCursor();
    SendToTool(TTM_UPDATETIPTEXTA, 0, std::move(text));
    ShowMapTip(true);
    // Only now has the tip the height of its new text.
    PlaceAboveCursor();
}

void ShowMapTip(bool show) {
    if (std::exchange(g_MapTipShown, show) != show)
        SendToTool(TTM_TRACKACTIVATE, show);
}
