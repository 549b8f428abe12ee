// The list of the modeless windows that float over the view. Main thread only.
#pragma once

#include <windows.h>

void RegisterFloatingWindow(HWND window);
void UnregisterFloatingWindow(HWND window);

bool IsCursorOverFloatingWindow();
// For the message loop: true when the dialog keys of one of the windows took the message.
bool IsFloatingWindowMessage(MSG& message);
