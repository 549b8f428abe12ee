#include "core/options.h"

#include "platform/settings.h"

namespace {

template <typename Value>
struct option_t {
    const char* setting;
    Value& value;
    Value standard;
};

constexpr option_t<bool> kFlags[] = {
    {"OptionSnapToGrid", g_OptionSnapToGrid, true},
    {"OptionStick", g_OptionStick, true},
    {"OptionHighQualityFonts", g_OptionHighQualityFonts, true},
    {"OptionKeepClippersOnBoolOp", g_OptionKeepClippersOnBoolOp, true},
    {"OptionSwitchModeStates", g_OptionSwitchModeStates, true},
};
constexpr option_t<int> kNumbers[] = {{"SnapBoxSize", g_SnapBoxSize, 6}, {"SnapDistance", g_SnapDistance, 8}};

}  // namespace

void LoadStartupOptions() {
    for (const auto& option : kFlags)
        option.value = ReadSettingBool(option.setting, option.standard);
    for (const auto& option : kNumbers)
        option.value = ReadSettingInt(option.setting, option.standard);
}

void SaveStartupOptions() {
    for (const auto& option : kFlags)
        WriteSettingBool(option.setting, option.value);
    for (const auto& option : kNumbers)
        WriteSettingInt(option.setting, option.value);
}
