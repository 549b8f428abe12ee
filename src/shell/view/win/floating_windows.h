// The list of the modeless windows that float over the view. Main thread only.
#pragma once

#include <windows.h>

void RegisterFloatingWindow(HWND window);
void UnregisterFloatingWindow(HWND window);

// In the client coordinates of the frame, or of the view.
RECT BoundsIn(HWND frame, HWND window);
RECT BoundsInView(HWND window);

// The settings that keep a window's top left corner: in its parent, or for a pop-up on the screen.
struct floating_place_t {
    const char* x_setting;
    const char* y_setting;
    // Where the window goes until it has a place of its own; the view's corner when null.
    POINT (*first_corner)() = nullptr;

    POINT Read() const;
    void Store(HWND window) const;
};

bool IsCursorOverFloatingWindow();
// For the message loop: true when the dialog keys of one of the windows took the message.
bool IsFloatingWindowMessage(MSG& message);
