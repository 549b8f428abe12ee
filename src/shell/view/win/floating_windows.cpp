#include "shell/view/win/floating_windows.h"

#include <algorithm>
#include <vector>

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
