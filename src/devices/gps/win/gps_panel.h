// The live position on the screen: its panel, and its marker on the map. Main thread only.
#pragma once

#include <windows.h>

// Hidden at first.
bool CreateGpsPanel();
// These also open and close the track log.
void ShowGpsPanel();
void HideGpsPanel();
// Shows the status and the fix, moves the marker, and has the view follow it if the user wants that.
void UpdateGpsPanel();

// At the last position that the receiver knew.
void DrawGpsMarker(HDC dc);
