// The dialog in which the user ticks some of the map's levels.
#pragma once

#include <windows.h>

#include <set>

// `levels` are ticked at first and receive the choice. False, and no change, on Cancel.
bool SelectLevelsDialog(HWND parent, std::set<int>& levels);
