// The small vocabulary of ALAN and Holux maps, whose coordinates lie on one grid whatever the level.
#include <cmath>

#include "core/options.h"
#include "core/rgn.h"
#include "core/types/builtin_type_sets.h"
#include "core/types/type_rows.h"

namespace {

constexpr point_row_t kPoints[] = {
    {7, "Airport", kSymbolAirport},
    {8, "Government", kSymbolGovernment},
    {9, "Gas station", kSymbolFuel},
    {10, "Hotel", kSymbolLodging},
    {11, "Hospital", kSymbolHospital},
    {12, "Sports", kSymbolSports},
    {13, "Scenic", kSymbolScenic},
    {14, "Shopping", kSymbolDepartmentStore},
    {15, "Bank", kSymbolBank},
    {16, "School", kSymbolSchool},
    {17, "Parking", kSymbolParking},
    {18, "Station", kSymbolGroundTransport},
    {19, "Marina", kSymbolMarina},
    {20, "Other", kSymbolGeneric},
    {22, "Dam", kSymbolDam},
    {23, "Nature", kSymbolLandFeature},
    {24, "Police", kSymbolPolice},
    {25, "Car service", kSymbolCarRepair},
    {26, "Restaurant", kSymbolDining},
    {27, "Railway station", kSymbolTrain},
    {28, "Camping", kSymbolCamping},
    {29, "Recreation", kSymbolAmusementPark},
    {30, "Park", kSymbolPark},
    {31, "Culture", kSymbolAttraction},
    {32, "Religion", kSymbolWorship},
    {33, "Building", kSymbolBuilding},
    {34, "Monument", kSymbolMonument},
    {35, "Cable car", kSymbolCableCar},
    {36, "Mountain pass", kSymbolCrossing},
    {40, "Big city", kSymbolLargeCity, kMetropolisLabel},
    {41, "Middle city", kSymbolMediumCity, kCityLabel},
    {42, "City", kSymbolSmallCity},
    {52, "Bike", kSymbolGeneric},
    {53, "Buoy", kSymbolNavaid},
    {54, "Fish", kSymbolFishing},
    {55, "Horse", kSymbolGeneric},
    {56, "Man", kSymbolTrailhead},
    {57, "Beacon", kSymbolNavaid},
    {58, "Anchorage", kSymbolMarina},
};

constexpr polyline_row_t kPolylines[] = {
    {4, "Highway", SolidLine(4, 0x643232), SolidLine(2, 0xC46442), kRoadLabel},
    {5, "Road", SolidLine(3, 0x643232), kNoLine, kRoadLabel},
    {6, "Street", SolidLine(1, 0x000000), kNoLine, kRoadLabel},
    {43, "Line style 1", SolidLine(1, 0xC0C0C0), kNoLine, kRoadLabel},
    {44, "Line style 2", DashedLine(0xC0C0C0), kNoLine, kRoadLabel},
    {45, "Line style 3", DashedLine(0x000000), kNoLine, kRoadLabel},
    {46, "Line style 4", SolidLine(3, 0x000000), DottedLine(0xFFFFFF), kRoadLabel},
    {47, "Line style 5", SolidLine(3, 0x606060), kNoLine, kRoadLabel},
    {48, "Line style 6", SolidLine(3, 0x000000), SolidLine(1, 0xC0C0C0), kRoadLabel},
    {50, "Rail road", SolidLine(3, 0x000000), DottedLine(0xFFFFFF)},
    {51, "Border", SolidLine(2, 0xFF0000), DottedLine(0x00C864), kBoundaryLabel},
};

constexpr polygon_row_t kPolygons[] = {
    {0, "Urban area", SolidFill(0xC0C0C0)},
    {1, "Water area", kWaterFill, kShoreLine, kRiverLabel},
    {2, "Vegetation", SolidFill(0xB7E999)},
    {3, "Other", HatchFill(texture_t::kDiagonalHatch, 0xFF0000), DottedLine(0xFF0000)},
};

constexpr code_range_t kRoadCodes = {4, 6};
constexpr code_range_t kCityCodes = {40, 42};

constexpr double kUnitsPerDegree = 36000;
constexpr float kDegreesPerUnit = 1.0f / 36000;

float HoluxUnitSize(const map_levels_t&, size_t) {
    return static_cast<float>(kMetresPerDegree / kUnitsPerDegree);
}

float SnapToUnit(float degrees) {
    return static_cast<float>(std::floor(degrees * kUnitsPerDegree + 0.5) * kDegreesPerUnit);
}

bool HoluxRoundPoints(const map_levels_t&, size_t, std::span<point_t> points) {
    if (!g_OptionSnapToGrid)
        return false;
    for (point_t& point : points)
        point = {SnapToUnit(point.x), SnapToUnit(point.y)};
    return true;
}

double HoluxGridStep(const map_levels_t&, size_t) {
    return g_OptionSnapToGrid ? 1 / kUnitsPerDegree : 0;
}

}  // namespace

void InitHoluxTypeSet(type_set_t& set) {
    set = {
        .name = "Holux",
        .title = "ALAN Map x00 / Holux",
        .types = {GenericType()},
        .GetUnitSize = HoluxUnitSize,
        .SnapToGrid = HoluxRoundPoints,
        .GridStep = HoluxGridStep,
        .IsCity = [](const rgn_t& object) { return kCityCodes.Contains(object.type_code); },
        .IsRoad = [](const rgn_t& object) { return kRoadCodes.Contains(object.type_code); },
    };
    AddTypeRows(set.types, kPoints, kPolylines, kPolygons);
}
