#include "core/options.h"

#include "platform/settings.h"

void LoadStartupOptions() {
    g_OptionSnapToGrid = ReadSettingBool("OptionSnapToGrid", true);
    g_OptionStick = ReadSettingBool("OptionStick", true);
    g_OptionHighQualityFonts = ReadSettingBool("OptionHighQualityFonts", true);
    g_OptionKeepClippersOnBoolOp = ReadSettingBool("OptionKeepClippersOnBoolOp", true);
    g_OptionSwitchModeStates = ReadSettingBool("OptionSwitchModeStates", true);
    g_SnapBoxSize = ReadSettingInt("SnapBoxSize", 6);
    g_SnapDistance = ReadSettingInt("SnapDistance", 8);
}
