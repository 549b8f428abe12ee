#include "shell/dialogs/resizable_dialog.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/settings.h"

RECT CResizableDialog::ItemRect(int id) const {
    RECT rect;
    GetWindowRect(Item(id), &rect);
    MapWindowRect(nullptr, Window(), &rect);
    return rect;
}

void CResizableDialog::ResizeItem(int id, int width, int height) const {
    SetWindowPos(Item(id), nullptr, 0, 0, std::max(width, 0), std::max(height, 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<LRESULT> CResizableDialog::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    const std::optional<LRESULT> result = CDialog::Dispatch(message, wparam, lparam);
    if (message == WM_INITDIALOG)
        RestoreRect();
    if (message == WM_INITDIALOG || message == WM_SIZE)
        Layout();
    if (message == WM_SIZE || message == WM_DESTROY)
        StoreRect();
    return result;
}

void CResizableDialog::Layout() {
    RECT client;
    GetClientRect(Window(), &client);
    OnLayout(client.right, client.bottom);
}

void CResizableDialog::RestoreRect() const {
    RECT own;
    GetWindowRect(Window(), &own);
    const auto read = [this](const char* suffix, int fallback) {
        return std::clamp<int>(ReadSettingInt((prefix_ + suffix).c_str(), fallback), INT16_MIN, INT16_MAX);
    };
    const int x = read("_X", own.left);
    const int y = read("_Y", own.top);
    const int width = read("_W", own.right - own.left);
    const int height = read("_H", own.bottom - own.top);
    // A modal dialog on a monitor that is gone would seem to hang the program.
    if (const RECT stored{x, y, x + width, y + height}; MonitorFromRect(&stored, MONITOR_DEFAULTTONULL))
        SetWindowPos(Window(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CResizableDialog::StoreRect() const {
    RECT own;
    GetWindowRect(Window(), &own);
    const auto write = [this](const char* suffix, int value) { WriteSettingInt((prefix_ + suffix).c_str(), value); };
    write("_X", own.left);
    write("_Y", own.top);
    write("_W", own.right - own.left);
    write("_H", own.bottom - own.top);
}
