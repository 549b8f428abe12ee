// The Navitel and Russa sets: the Garmin set with further types. They differ from each other in name only.
#include "core/rgn.h"
#include "core/types/builtin_type_sets.h"
#include "core/types/type_rows.h"

namespace {

constexpr point_row_t kPoints[] = {
    {0xF001, "Bus station", kSymbolGroundTransport},
    {0xF002, "Bus stop", kSymbolBusStop},
    {0xF003, "Tram stop", kSymbolTramStop},
    {0xF004, "Trolley bus stop", kSymbolTrolleybusStop},
    {0xF005, "Underground/Subway/Metro station", kSymbolMetro},
    {0xF006, "Railway station", kSymbolRailwayStation},
    {0xF007, "Railway terminal", kSymbolRailwayTerminal},
    {0xF008, "Monorail station", kSymbolRailwayStation},
    {0xF009, "Cable car stop", kSymbolCableCar},
    {0xF00A, "Port", kSymbolPort},
    {0xF00B, "Wharf", kSymbolMarina},
    {0xF101, "Orthodox church", kSymbolOrthodoxChurch},
    {0xF102, "Catholic church", kSymbolCatholicChurch},
    {0xF103, "Protestant church", kSymbolProtestantChurch},
    {0xF104, "Mosque", kSymbolMosque},
    {0xF105, "Synagogue", kSymbolSynagogue},
    {0xF106, "Pagoda", kSymbolPagoda},
    {0xF201, "Traffic light", kSymbolTrafficLight},
    {0xF202, "Traffic police", kSymbolTrafficPolice},
    {0xF203, "Railway crossing", kSymbolRailwayCrossing},
    {0xF204, "Rough road", kSymbolRoughRoad},
    {0xF301, "Monument", kSymbolMonument},
    {0xF302, "Fountain", kSymbolFountain},
    {0xF303, "Water tower", kSymbolWaterTower},
    {0xF304, "TV/radio tower", kSymbolRadioTower},
    {0xF305, "Geodetic point", kSymbolGeodeticPoint},
    {0xF306, "Mountain pass", kSymbolCrossing},
    {0xF307, "Ford", kSymbolFord},
    {0xF308, "Pit", kSymbolPit},
    {0xF309, "Barrow", kSymbolBarrow},
    {0xF30A, "Stones", kSymbolStones},
    {0xF30B, "Peatery", kSymbolPeatery},
    {0xF30C, "Foot-bridge", kSymbolFootbridge},
    {0xF30D, "Cavern entry", kSymbolCave},
    {0xF401, "Deciduous forest", kSymbolDeciduousForest},
    {0xF402, "Coniferous forest", kSymbolConiferousForest},
    {0xF403, "Mixed forest", kSymbolMixedForest},
    {0xF404, "Single tree", kSymbolSingleTree},
    {0xF405, "Isolated bush", kSymbolBush},
    {0xF406, "Grove", kSymbolGrove},
    {0xF501, "Nursery school", kSymbolNurserySchool},
    {0xF502, "Secondary school", kSymbolSecondarySchool},
    {0xF503, "Vocational school", kSymbolVocationalSchool},
    {0xF504, "University/College", kSymbolUniversity},
    {0xF505, "Specialized school", kSymbolSpecializedSchool},
};

constexpr polyline_row_t kPolylines[] = {
    {0x3D, "Directed text, small", kNoLine, kNoLine, kRoadLabel},
    {0x3E, "Directed text", kNoLine, kNoLine, kRoadLabel},
    {0x3F, "Tram line", SolidLine(2, 0x000000), kNoLine, kRoadLabel},
    {0x40, "Monorail line", SolidLine(2, 0x000000), kNoLine, kRoadLabel},
    {0x41, "Cable car line", SolidLine(2, 0x000000), kNoLine, kRoadLabel},
    {0x42, "Earth road", SolidLine(1, 0x000000), kNoLine, kRoadLabel},
    {0x43, "Tunnel", DashedLine(0x000000), kNoLine, kRoadLabel},
    {0x44, "River, thick", SolidLine(2, 0x0000FF), kNoLine, kStreamLabel},
    {0x45, "City district boundary", SolidLine(1, 0x000000), DottedLine(0x00C864), kBoundaryLabel},
    {0x46, "Fence", DottedLine(0x00C864), kNoLine, kBoundaryLabel},
    {0x47, "Planned route", SolidLine(6, 0xE800E8), kNoLine, kRoadLabel},
    {0x48, "Forest firebreak", DottedLine(0x808080), kNoLine, kRoadLabel},
    {0x49, "Traffic lane", SolidLine(1, 0xE800E8), kNoLine, kRoadLabel},
};

constexpr polygon_row_t kPolygons[] = {
    {0x6A, "Square", SolidFill(0xE0E0E0)},
    {0x6B, "Road, street", SolidFill(0xE0E0E0)},
    {0x6C, "Residential building", SolidFill(0x969696)},
    {0x70, "Black area", SolidFill(0x000000)},
    {0x71, "Dark red area", SolidFill(0x952F0C)},
    {0x72, "Dark green area", SolidFill(0x397E43)},
    {0x73, "Dark yellow area", SolidFill(0xB89800)},
    {0x74, "Dark blue area", SolidFill(0x054383)},
    {0x75, "Dark magenta area", SolidFill(0xA40758)},
    {0x76, "Dark cyan area", SolidFill(0x028D8B)},
    {0x77, "Light gray area", SolidFill(0xC0C0C0)},
    {0x78, "Dark gray area", SolidFill(0x606060)},
    {0x79, "Red area", SolidFill(0xF75951)},
    {0x7A, "Green area", SolidFill(0x22CF3A)},
    {0x7B, "Yellow area", SolidFill(0xF9BA3E)},
    {0x7C, "Blue area", SolidFill(0x238CF7)},
    {0x7D, "Magenta area", SolidFill(0xFA6DB6)},
    {0x7E, "Cyan area", SolidFill(0x96E0D0)},
    {0x7F, "White area", SolidFill(0xFFFFFF)},
    {0x80, "Text area", kNoFill},
    {0x81, "Swamp forest", PatternFill(kPatternSwamp, 0xB7E999)},
    {0x82, "Undersized forest", SolidFill(0xD3F5A5)},
    {0x83, "Sparse forest", PatternFill(kPatternSparseForest)},
    {0x84, "Burnt/dead forest", PatternFill(kPatternBurntForest)},
    {0x85, "Stumped forest", PatternFill(kPatternStumpedForest)},
    {0x86, "Vineyard", PatternFill(kPatternVineyard)},
    {0x87, "Rice field", PatternFill(kPatternRiceField)},
    {0x88, "Meadow", PatternFill(kPatternMeadow)},
    {0x89, "Sand", PatternFill(kPatternSand)},
    {0x8A, "Stony land", PatternFill(kPatternStonyLand)},
    {0x8B, "Saline land/Salt-marsh", HatchFill(texture_t::kVerticalHatch, 0x0000FF)},
    {0x8C, "Reed", PatternFill(kPatternReed)},
    {0x8D, "Algae", PatternFill(kPatternAlgae, 0x0080FF)},
    {0x8E, "Thornbush", PatternFill(kPatternThornbush, 0xD3F5A5)},
    {0x8F, "Wind-fallen trees", PatternFill(kPatternWindfall, 0xB7E999)},
    {0x90, "Elfin wood", PatternFill(kPatternElfinWood, 0xD3F5A5)},
    {0x91, "Saxaul", PatternFill(kPatternSaxaul, 0xD3F5A5)},
    {0x92, "Bamboo", PatternFill(kPatternBamboo, 0xD3F5A5)},
    {0x93, "Palm forest", PatternFill(kPatternPalmForest, 0xB7E999)},
    {0x94, "Mangroves", PatternFill(kPatternMangroves)},
    {0x95, "High grass", PatternFill(kPatternHighGrass)},
    {0x96, "Mosses", PatternFill(kPatternMosses)},
    {0x97, "Lichens", PatternFill(kPatternLichens)},
};

void InitExtendedTypeSet(type_set_t& set, const char* name, const char* title) {
    InitGarminTypeSet(set);
    set.name = name;
    set.title = title;
    AddTypeRows(set.types, kPoints, kPolylines, kPolygons);
    set.IsRoad = [](const rgn_t& object) { return IsNavitelRoadType(object.type_code) && object.IsPolyline(); };
    set.IsExit = type_set_t::Never;
    set.IsIndexedPoi = [](const rgn_t&) { return true; };
}

}  // namespace

bool IsNavitelRoadType(uint16_t code) {
    return code == 0x42 || code == 0x43 || code == 0x48 || code == 0x49 || IsGarminRoadType(code);
}

void InitNavitelTypeSet(type_set_t& set) {
    InitExtendedTypeSet(set, "Navitel", "Navitel");
}

void InitRussaTypeSet(type_set_t& set) {
    InitExtendedTypeSet(set, "Russa", "RUSSA");
}
