// The window that shows the map. It paints from the back buffer, draws the overlays on top, and hands the mouse to
// the current tool. RedrawMap and InvalidateMapView are declared in core/host.h.
#pragma once

#include <windows.h>

inline HWND g_MapView = nullptr;

// Creates the view in `bounds` of the main window's client area, with the windows that float over it.
bool CreateMapView(const RECT& bounds);
void DestroyMapViewGdi();

// Repaints a part of the view from the back buffer, at once.
void InvalidateMapView(const RECT& rect);

// The mouse pointer in the view's client coordinates.
POINT GetCursorInView();
bool IsCursorOverView();
// On the status bar; nothing for an empty map.
void ShowPositionOfPixel(int x, int y);
