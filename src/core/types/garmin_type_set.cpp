// The grid of the Garmin set, and what its codes mean to the editor.
#include <cmath>

#include "core/options.h"
#include "core/rgn.h"
#include "core/types/builtin_type_sets.h"

namespace {

constexpr float kEquatorMetres = 40000000;
constexpr int kLevelBitsMask = 0x1F;
// Finer levels are not rounded.
constexpr int kFinestGridBits = 24;
constexpr uint16_t kBackgroundCode = 0x4B;

int CoordinateBits(const map_level_t& level) {
    return level.bits & kLevelBitsMask;
}

float GarminUnitSize(const map_levels_t& levels, size_t level) {
    return level < levels.size() ? std::ldexp(kEquatorMetres, -CoordinateBits(levels[level])) : 0;
}

double GarminGridStep(const map_levels_t& levels, size_t level) {
    if (!g_OptionSnapToGrid || level >= levels.size() || CoordinateBits(levels[level]) > kFinestGridBits)
        return 0;
    return 360.0 / (1 << CoordinateBits(levels[level]));
}

bool GarminRoundPoints(const map_levels_t& levels, size_t level, std::span<point_t> points) {
    // In single precision, coordinates beyond 64 degrees would creep with every load and save.
    const double step = GarminGridStep(levels, level);
    if (step == 0)
        return false;
    const auto snap = [step](float degrees) { return static_cast<float>(std::floor(degrees / step + 0.5) * step); };
    for (point_t& point : points)
        point = {snap(point.x), snap(point.y)};
    return true;
}

// The high byte of a point's code is its group; the low one is the subtype.
bool IsPointOfGroups(const rgn_t& object, int first, int last) {
    const int group = object.type_code >> 8;
    return first <= group && group <= last && object.IsPoint();
}

bool IsContour(const rgn_t& object) {
    return object.type_code >= 0x20 && object.type_code <= 0x25 && object.IsPolyline();
}

}  // namespace

bool IsGarminRoadType(uint16_t code) {
    return code <= 0x0C || code == 0x16 || code == 0x1A || code == 0x1B;
}

void InitGarminTypeSet(type_set_t& set) {
    set = {
        .name = "Garmin",
        .title = "Garmin",
        .flags = kTypeSetHasAuthorship | kTypeSetHasElevations,
        .types = BuildGarminTypes(),
        .GetUnitSize = GarminUnitSize,
        .SnapToGrid = GarminRoundPoints,
        .GridStep = GarminGridStep,
        .IsCity = [](const rgn_t& object) { return IsPointOfGroups(object, 0x01, 0x11); },
        .IsElevationObject =
            [](const rgn_t& object) { return IsPointOfGroups(object, 0x62, 0x63) || IsContour(object); },
        .HasLabelElevation = [](const rgn_t& object) { return IsPointOfGroups(object, 0x64, 0x66); },
        .IsRoad = [](const rgn_t& object) { return IsGarminRoadType(object.type_code) && object.IsPolyline(); },
        .IsExit = [](const rgn_t& object) { return IsPointOfGroups(object, 0x20, 0x27); },
        .IsBackground =
            [](const rgn_t& object) { return object.type_code == kBackgroundCode && object.kind == kPolygon; },
        .IsIndexedPoi =
            [](const rgn_t& object) {
                return IsPointOfGroups(object, 0x12, 0x12) || IsPointOfGroups(object, 0x29, 0x30);
            },
    };
}
