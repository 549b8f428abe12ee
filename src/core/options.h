// The options that are read once at start-up and then kept in memory; the options sheet changes them.
#pragma once

inline bool g_OptionSnapToGrid = true;
inline bool g_OptionStick = true;
inline bool g_OptionHighQualityFonts = true;
inline bool g_OptionKeepClippersOnBoolOp = true;
inline bool g_OptionSwitchModeStates = true;
// In pixels.
inline int g_SnapBoxSize = 6;
inline int g_SnapDistance = 8;

void LoadStartupOptions();
void SaveStartupOptions();
