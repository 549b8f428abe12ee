#include "shell/view/win/floating_windows.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "platform/settings.h"
#include "shell/view/win/map_view.h"

namespace {

// The newest first.
std::vector<HWND> g_FloatingWindows;

}  // namespace

void RegisterFloatingWindow(HWND window) {
    if (std::ranges::find(g_FloatingWindows, window) == g_FloatingWindows.end())
        g_FloatingWindows.insert(g_FloatingWindows.begin(), window);
}

void UnregisterFloatingWindow(HWND window) {
    std::erase(g_FloatingWindows, window);
}

RECT BoundsIn(HWND frame, HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    MapWindowRect(HWND_DESKTOP, frame, &bounds);
    return bounds;
}

RECT BoundsInView(HWND window) {
    return BoundsIn(g_MapView, window);
}

POINT floating_place_t::Read() const {
    const POINT first = first_corner ? first_corner() : POINT{};
    return {ReadSettingInt(x_setting, first.x), ReadSettingInt(y_setting, first.y)};
}

void floating_place_t::Store(HWND window) const {
    const RECT bounds = BoundsIn(GetAncestor(window, GA_PARENT), window);
    WriteSettingInt(x_setting, std::max<int>(bounds.left, 0));
    WriteSettingInt(y_setting, std::max<int>(bounds.top, 0));
}

bool IsCursorOverFloatingWindow() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return std::ranges::any_of(g_FloatingWindows, [cursor](HWND window) {
        RECT bounds{};
        return IsWindowVisible(window) && GetWindowRect(window, &bounds) && PtInRect(&bounds, cursor);
    });
}

bool IsFloatingWindowMessage(MSG& message) {
    // The list may change while a window handles the message; the search ends right then.
    return std::ranges::any_of(g_FloatingWindows, [&](HWND window) { return IsDialogMessageA(window, &message); });
}
