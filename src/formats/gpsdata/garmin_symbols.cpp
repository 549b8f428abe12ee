#include "formats/gpsdata/garmin_symbols.h"

#include "core/types/type_set.h"
#include "formats/gpsdata/gps_items.h"

namespace {

struct symbol_type_t {
    uint16_t symbol;
    uint16_t type;
};

// Only the symbols that have a type.
constexpr symbol_type_t kSymbolTypes[] = {
    {0, 0x2F09},   {1, 0x2C05},   {4, 0x5C00},   {5, 0x5C00},   {6, 0x2F06},   {7, 0x4100},   {8, 0x4400},
    {9, 0x1601},   {10, 0x6402},  {11, 0x4500},  {13, 0x2D02},  {14, 0x5700},  {15, 0x5D00},  {17, 0x1606},
    {19, 0x1C01},  {21, 0x1612},  {22, 0x160A},  {23, 0x1615},  {24, 0x1611},  {25, 0x1616},  {26, 0x1616},
    {27, 0x1613},  {28, 0x1610},  {29, 0x1616},  {30, 0x1616},  {31, 0x1614},  {32, 0x160F},  {33, 0x1616},
    {34, 0x1616},  {36, 0x1602},  {37, 0x4700},  {38, 0x4800},  {39, 0x2F0C},  {40, 0x4F00},  {41, 0x6414},
    {42, 0x5100},  {43, 0x4B00},  {44, 0x4C00},  {45, 0x2F0B},  {46, 0x640E},  {47, 0x4A00},  {48, 0x5200},
    {49, 0x5300},  {50, 0x2D09},  {51, 0x5500},  {52, 0x5600},  {53, 0x5700},  {54, 0x5800},  {55, 0x2C08},
    {56, 0x2F0B},  {58, 0x2E04},  {59, 0x2B00},  {60, 0x640C},  {61, 0x6412},  {62, 0x2F16},  {63, 0x2000},
    {66, 0x640A},  {68, 0x2D05},  {69, 0x0900},  {70, 0x0700},  {71, 0x0300},  {72, 0x0100},  {73, 0x2C01},
    {74, 0x2D07},  {75, 0x2F02},  {76, 0x2F03},  {77, 0x2A07},  {78, 0x2D0A},  {79, 0x2D03},  {80, 0x2C02},
    {81, 0x2E05},  {82, 0x2A0A},  {83, 0x2F05},  {84, 0x2B03},  {85, 0x2C05},  {86, 0x2C08},  {87, 0x2E01},
    {88, 0x2C07},  {89, 0x2E06},  {90, 0x2D01},  {91, 0x2400},  {92, 0x2500},  {93, 0x6401},  {94, 0x6402},
    {95, 0x6403},  {96, 0x6404},  {97, 0x6405},  {98, 0x6406},  {99, 0x6415},  {100, 0x6409}, {101, 0x640B},
    {102, 0x640D}, {103, 0x6413}, {104, 0x6604}, {105, 0x660A}, {106, 0x6616}, {107, 0x5900}, {108, 0x5904},
    {111, 0x6411}, {112, 0x6411}, {113, 0x5900}, {116, 0x5900}, {150, 0x4100}, {151, 0x3001}, {152, 0x2D06},
    {153, 0x2D08}, {154, 0x2F0A}, {158, 0x1C09}, {162, 0x4300}};

constexpr uint32_t kMpsSymbolCount = 140;

}  // namespace

uint16_t GdbSymbolToType(uint32_t symbol) {
    const auto row = std::ranges::find(kSymbolTypes, symbol, &symbol_type_t::symbol);
    return row == std::end(kSymbolTypes) ? 0 : row->type;
}

uint16_t MpsSymbolToType(uint32_t symbol) {
    return symbol < kMpsSymbolCount ? GdbSymbolToType(symbol) : 0;
}

void ApplyWaypointSymbol(map_t& map, rgn_t& waypoint, uint16_t symbol, uint16_t type, const type_set_t& document_set) {
    if (&document_set != &g_NullTypeSet && &document_set != &g_GarminTypeSet)
        type = 0;
    if (type != 0)
        map.type_set = &g_GarminTypeSet;
    waypoint.SetType(*map.type_set, type, kPoint);
    EnsureGpsInfo<waypoint_info_t>(waypoint).symbol = symbol;
}
