#include "support/win/dialog_user.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr UINT kPollMilliseconds = 10;

std::function<void(HWND)> g_Act;

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND dialog = GetActiveWindow();
    if (!IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    std::exchange(g_Act, nullptr)(dialog);
    // A failed test must not wait for ever.
    if (testing::Test::HasFailure())
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

void WhenDialogShows(std::function<void(HWND)> act) {
    g_Act = std::move(act);
    SetTimer(nullptr, 0, kPollMilliseconds, LookForDialog);
}

void WhenBoxShowsKeepItsText(std::string& message) {
    WhenDialogShows([&message](HWND box) {
        // The box's text is its static control without an id.
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        message = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
}
