#include "editing/properties/level_settings.h"

#include <algorithm>

#include "core/format.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "formats/map/text/text_line.h"

namespace {

constexpr int kMaxGarminBits = 24;
constexpr int kMaxBits = 26;
constexpr int kMinLevelCount = 2;

// From kMinLevelBits on.
constexpr const char* kScaleNames[] = {
    "1200 km",       "800 km",        "300 - 500 km", "200 km",      "80 km - 120 km", "50 km",
    "20 km - 30 km", "12 km",         "5 km - 8 km",  "3 km",        "2 km",           "800 m - 1.2 km",
    "500 m",         "200 m - 300 m", "120 m",        "50 m - 80 m", "0 m - 30 m"};
constexpr const char* kZoomNames[] = {"under 1.2 km", "1.2 - 3 km",   "3 - 8 km",    "8 - 12 km", "12 - 30 km",
                                      "50 - 120 km",  "120 - 300 km", "over 300 km", "unknown"};

const char* NameAt(std::span<const char* const> names, int index) {
    return index >= 0 && index < std::ssize(names) ? names[index] : "(INVALID)";
}

}  // namespace

const char* ScaleName(int bits) {
    return NameAt(kScaleNames, bits - kMinLevelBits);
}

const char* ZoomName(int zoom) {
    return NameAt(kZoomNames, zoom);
}

std::array<std::string, 5> LevelCells(const map_t& map, int index) {
    const auto [bits, range] = map.levels[index];
    const int zoom = map.zooms[index];
    return {Format("Level%d=", index), bits == range ? Format("%d", bits) : Format("%d(%d)", bits, range),
            FormatDistance(map.type_set->GetUnitSize(map.levels, index)).WithUnit(), ScaleName(bits),
            Format("Zoom%d=%d (%s)", index, zoom, ZoomName(zoom))};
}

int MaxLevelBits(const map_t& map) {
    return map.type_set == &g_GarminTypeSet ? kMaxGarminBits : kMaxBits;
}

int MinRangeBits(const map_t& map, int index) {
    return index + 1 < std::ssize(map.levels) ? map.levels[index + 1].bits + 1 : kMinLevelBits;
}

bool CanInsertLevel(const map_t& map) {
    return std::ssize(map.levels) < kMaxLevelCount;
}

bool CanRemoveLevel(const map_t& map, int index) {
    return std::ssize(map.levels) > kMinLevelCount && index >= 0 && index + 1 < std::ssize(map.levels);
}

map_level_t ChosenLevel(map_level_t old, int bits, std::optional<int> range, bool range_enabled) {
    const bool follows_bits = !range || (!range_enabled && old.range_bits == old.bits);
    return {static_cast<uint8_t>(bits), static_cast<uint8_t>(follows_bits ? bits : std::min(*range, bits))};
}
