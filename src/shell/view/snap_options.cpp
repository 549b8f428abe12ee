#include "shell/view/snap_options.h"

#include "core/host.h"
#include "platform/settings.h"

namespace {

constexpr char kSetting[] = "SnapOptions";

}  // namespace

void LoadSnapOptions() {
    g_SnapOptions = ReadSettingInt(kSetting, kDefaultSnapOptions) & ~soNear;
}

void ToggleSnapOption(snap_option_t option) {
    g_SnapOptions ^= option;
    WriteSettingInt(kSetting, g_SnapOptions);
    UpdateCommandUI();
}
