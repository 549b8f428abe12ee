#include "shell/view/view_flags.h"

#include <span>

#include "platform/settings.h"

namespace {

struct stored_flag_t {
    bool& flag;
    const char* setting;
    bool default_value;
};

constexpr stored_flag_t kViewFlags[] = {
    {g_ShowRuler, "ShowRuler", true},
    {g_ShowLabels, "ShowLabels", true},
    {g_ShowGrid, "ShowGrid", true},
    {g_TransparentPolygons, "TransparentPolygons", false},
    {g_ShowRoadClasses, "ShowRoadClasses", true},
    {g_ShowRGNodes, "ShowRGNodes", true},
};

constexpr stored_flag_t kMapTipFlags[] = {
    {g_MapTipFlags.type, "TTShowType", true},
    {g_MapTipFlags.street_and_number, "TTShowStreetAndNumber", true},
    {g_MapTipFlags.city, "TTShowCity", true},
    {g_MapTipFlags.zip, "TTShowZip", true},
    {g_MapTipFlags.phone, "TTShowPhone", true},
    {g_MapTipFlags.comment, "TTShowComment", false},
    {g_MapTipFlags.length_or_area, "TTShowLengthOrArea", true},
};

void Load(std::span<const stored_flag_t> flags) {
    for (const auto& [flag, setting, default_value] : flags)
        flag = ReadSettingBool(setting, default_value);
}

}  // namespace

void LoadViewFlags() {
    g_ShowAttachments = true;
    Load(kViewFlags);
    Load(kMapTipFlags);
}

void SaveMapTipFlags() {
    for (const stored_flag_t& stored : kMapTipFlags)
        WriteSettingBool(stored.setting, stored.flag);
}

void ToggleViewFlag(bool& flag) {
    flag = !flag;
    for (const stored_flag_t& stored : kViewFlags) {
        if (&stored.flag == &flag)
            WriteSettingBool(stored.setting, flag);
    }
}
