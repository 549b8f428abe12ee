// The toolbar's combo box in which the user picks or types a scale. ShowViewScale writes its text.
#pragma once

#include <windows.h>

constexpr int kScaleBoxId = 10;

// Null on systems outside the NT family.
inline HWND g_ScaleBox = nullptr;
inline bool g_ScaleBoxFocused = false;

int GetScaleBoxWidth();
void CreateScaleBox(HWND toolbar, int x);
void EnableScaleBox(bool enabled);
// Lists the presets of the current distance unit.
void FillScaleBox();
// The CBN_ code of a command message.
void OnScaleBoxNotification(int notification);
