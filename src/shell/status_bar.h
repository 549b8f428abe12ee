// The status bar. Its text and progress are written through core/host.h; any thread may call any writer.
#pragma once

#include <windows.h>

#include "core/coordinates.h"

inline HWND g_StatusBar = nullptr;

bool CreateStatusBar();
// Paints the owner-drawn progress part; false when there is no progress to show.
bool DrawProgressPart(const DRAWITEMSTRUCT& item);

void ShowCursorPosition(point_t position);
void ClearStatusBar();
