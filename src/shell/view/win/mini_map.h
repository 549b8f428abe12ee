// The small floating window with a picture of the whole map and the frame of the view.
#pragma once

#include <windows.h>

bool CreateMiniMap();
void DestroyMiniMapGdi();

// Takes the picture from the back buffer: call it right after ZoomToWholeMap.
void UpdateMiniMap();
// For a closed map.
void ClearMiniMap();
// Repaints the frame.
void RefreshMiniMap();

bool IsMiniMapShown();
// In the view's coordinates: under the mini map while it is shown, else the view's corner.
POINT BelowMiniMap();
void SetMiniMapVisible(bool show);
// Also stores the choice and refreshes the menus.
void ShowMiniMap(bool show);
