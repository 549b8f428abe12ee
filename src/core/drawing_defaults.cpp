#include "core/drawing_defaults.h"

#include "core/types/type_set.h"

namespace {

constexpr char kPolygonFillSetting[] = "TransparentPolygonFill";
constexpr char kTypeSetSetting[] = "DefaultTypeSet";
constexpr size_t kTypeSetNameSize = 32;

}  // namespace

color_t GetNewObjectColor() {
    return kNewObjectColor.Read();
}

int GetNewObjectWidth() {
    return kNewObjectWidth.Read();
}

color_t GetBackgroundColor() {
    return kBackgroundColor.Read();
}

color_t GetTrackColor() {
    return kTrackColor.Read();
}

int GetTrackWidth() {
    return kTrackWidth.Read();
}

color_t GetRouteColor() {
    return kRouteColor.Read();
}

int GetRouteWidth() {
    return kRouteWidth.Read();
}

bool GetTransparentPolygonFill() {
    return ReadSettingBool(kPolygonFillSetting, true);
}

void SetTransparentPolygonFill(bool hatched) {
    WriteSettingBool(kPolygonFillSetting, hatched);
}

const type_set_t& GetDefaultTypeSet() {
    return FindTypeSet(ReadSettingString(kTypeSetSetting, "Garmin", kTypeSetNameSize));
}

void SetDefaultTypeSet(const type_set_t& type_set) {
    WriteSettingString(kTypeSetSetting, type_set.name);
}
