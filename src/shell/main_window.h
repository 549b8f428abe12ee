// The main window: it lays out the toolbar, the view and the status bar, and turns keys, the wheel, dropped files and
// commands into calls. It has no state of its own.
#pragma once

#include <windows.h>

// Sets g_MainWindow. The window is hidden and has no parts yet.
bool CreateMainWindow();
// For an exit that did not begin with the closing of the window.
void DestroyMainWindow();

// The space between the toolbar and the status bar.
RECT GetMapViewBounds();
