// The aids to reading the map that every paint draws over the back buffer. An empty map gets none.
#pragma once

#include <windows.h>

// A line loses its label where that would cover the place to keep clear or another label.
void DrawGrid(HDC dc, const RECT& client, const RECT& keep_clear);
// From its lower left corner.
void DrawScaleBar(HDC dc, int x, int y);
// What the scale bar at that corner covers, its label included; empty when it is not drawn.
RECT ScaleBarBounds(HDC dc, int x, int y);
