// The toolbar. Its buttons mirror the main menu's items of the same commands.
#pragma once

#include <windows.h>

inline HWND g_Toolbar = nullptr;

bool CreateToolbar();
void MirrorMenuInToolbar(HMENU menu);
// The notifications of the toolbar and its tooltips.
void OnToolbarNotify(NMHDR& header);
