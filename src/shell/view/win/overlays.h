// The aids to reading the map that every paint draws over the back buffer. An empty map gets none.
#pragma once

#include <windows.h>

void DrawGrid(HDC dc, const RECT& client);
// From its lower left corner.
void DrawScaleBar(HDC dc, int x, int y);
