#include "core/types/type_conversions.h"

#include <span>

#include "core/types/type_rows.h"
#include "core/types/type_set.h"

namespace {

struct holux_rule_t {
    uint16_t code;
    kind_and_code_t garmin;
};

constexpr holux_rule_t kHoluxToGarmin[] = {
    {0, {kPolygon, 0x01}},   {1, {kPolygon, 0x46}},   {2, {kPolygon, 0x50}},   {3, {kPolygon, 0x00}},
    {4, {kPolyline, 0x01}},  {5, {kPolyline, 0x02}},  {6, {kPolyline, 0x06}},  {7, {kPoint, 0x5900}},
    {8, {kPoint, 0x3000}},   {9, {kPoint, 0x2F01}},   {10, {kPoint, 0x2B00}},  {11, {kPoint, 0x3002}},
    {12, {kPoint, 0x2C08}},  {13, {kPoint, 0x5200}},  {14, {kPoint, 0x2E01}},  {15, {kPoint, 0x2F06}},
    {16, {kPoint, 0x2C05}},  {17, {kPoint, 0x2F0B}},  {18, {kPoint, 0x2F08}},  {19, {kPoint, 0x2F09}},
    {20, {kPoint, 0x00}},    {22, {kPoint, 0x5500}},  {23, {kPoint, 0x650B}},  {24, {kPoint, 0x3001}},
    {25, {kPoint, 0x2F03}},  {26, {kPoint, 0x2A00}},  {27, {kPoint, 0x2700}},  {28, {kPoint, 0x2B03}},
    {29, {kPoint, 0x2C01}},  {30, {kPoint, 0x2C06}},  {31, {kPoint, 0x2C00}},  {32, {kPoint, 0x6404}},
    {33, {kPoint, 0x6402}},  {34, {kPoint, 0x2C04}},  {35, {kPoint, 0x2F08}},  {36, {kPoint, 0x6600}},
    {40, {kPoint, 0x0200}},  {41, {kPoint, 0x0400}},  {42, {kPoint, 0x0500}},  {43, {kPolyline, 0x16}},
    {44, {kPolyline, 0x00}}, {45, {kPolyline, 0x00}}, {46, {kPolyline, 0x00}}, {47, {kPolyline, 0x00}},
    {48, {kPolyline, 0x00}}, {50, {kPolyline, 0x14}}, {51, {kPolyline, 0x1E}}, {53, {kPoint, 0x1600}},
    {54, {kPoint, 0x4100}},  {55, {kPoint, 0x00}},    {57, {kPoint, 0x160E}},  {58, {kPoint, 0x4300}},
};

// Of a table's rules, the first that contains the code holds.
struct code_rule_t {
    code_range_t from;
    uint16_t to;
};

constexpr code_rule_t kGarminPointsToHolux[] = {
    {{0x5900, 0x593F}, 7},
    {0x2D0B, 7},
    {0x2F04, 7},
    {0x3000, 8},
    {0x3004, 8},
    {0x2F01, 9},
    {{0x4400, 0x443F}, 9},
    {{0x2B00, 0x2B3F}, 10},
    {0x3002, 11},
    {{0x4B00, 0x4B3F}, 11},
    {0x6408, 11},
    {0x2C08, 12},
    {0x2D0A, 12},
    {{0x5200, 0x523F}, 13},
    {{0x2E00, 0x2E3F}, 14},
    {0x2F06, 15},
    {0x2C05, 16},
    {0x6410, 16},
    {0x2F0B, 17},
    {{0x4D00, 0x4D3F}, 17},
    {0x2F08, 18},
    {0x2F09, 19},
    {{0x4300, 0x433F}, 19},
    {0x650B, 19},
    {0x0000, 20},
    {{0x5500, 0x553F}, 22},
    {0x6407, 22},
    {0x6409, 22},
    {0x3001, 24},
    {{0x2F02, 0x2F03}, 25},
    {{0x2F0D, 0x2F0E}, 25},
    {{0x2A00, 0x2A3F}, 26},
    {{0x4500, 0x453F}, 26},
    {0x2B03, 28},
    {{0x4800, 0x483F}, 28},
    {0x2C01, 29},
    {{0x2D00, 0x2D09}, 29},
    {0x2C06, 30},
    {{0x4900, 0x493F}, 30},
    {0x640E, 30},
    {0x2C00, 31},
    {{0x2C02, 0x2C03}, 31},
    {0x2C0B, 32},
    {0x6404, 32},
    {0x6402, 33},
    {0x2C04, 34},
    {{0x0100, 0x0400}, 40},
    {{0x0500, 0x0700}, 41},
    {{0x0800, 0x1100}, 42},
};

constexpr code_rule_t kGarminPolylinesToHolux[] = {
    {0x01, 4}, {{0x02, 0x05}, 5}, {{0x06, 0x0C}, 6}, {0x16, 6}, {0x14, 50}, {{0x1C, 0x1E}, 51},
};

constexpr code_rule_t kGarminPolygonsToHolux[] = {
    {{0x01, 0x03}, 0}, {{0x28, 0x29}, 1}, {0x32, 1}, {{0x3B, 0x49}, 1}, {0x4C, 1}, {0x50, 2}, {0x00, 3},
};

constexpr uint16_t kHoluxOtherPoint = 20;
constexpr uint16_t kHoluxStreet = 6;
constexpr uint16_t kHoluxUrbanArea = 0;

constexpr code_rule_t kNavitelPointsToGarmin[] = {
    {{0xF001, 0xF009}, 0x2F08}, {0xF00A, 0x4300}, {0xF00B, 0x4300}, {{0xF101, 0xF106}, 0x2C0B},
    {0xF201, 0x1616},           {0xF202, 0x3001}, {0xF203, 0x6406}, {0xF306, 0x6406},
    {0xF307, 0x6406},           {0xF204, 0x6400}, {0xF305, 0x6400}, {0xF30B, 0x6400},
    {0xF301, 0x5200},           {0xF302, 0x6509}, {0xF303, 0x6411}, {0xF304, 0x6411},
    {0xF308, 0x6600},           {0xF309, 0x6616}, {0xF30A, 0x6614}, {{0xF401, 0xF406}, 0x6618},
};

constexpr code_rule_t kNavitelPolylinesToGarmin[] = {
    {{0x3F, 0x41}, 0x14}, {0x42, 0x0A}, {0x48, 0x0A}, {0x43, 0x05},
    {0x44, 0x1F},         {0x45, 0x1D}, {0x46, 0x1D}, {0x49, 0x00},
};

constexpr code_rule_t kNavitelPolygonsToGarmin[] = {
    {0x6C, 0x13},
    {{0x81, 0x83}, 0x50},
    {0x8F, 0x50},
    {{0x92, 0x94}, 0x50},
    {0x86, 0x4E},
    {0x87, 0x51},
    {{0x8B, 0x8D}, 0x51},
    {0x8E, 0x4F},
    {0x90, 0x4F},
    {0x91, 0x4F},
    // The other additions have no counterpart.
    {{0x6A, 0x6B}, 0},
    {{0x70, 0x97}, 0},
};

constexpr struct type_conversion_t {
    const type_set_t* from;
    const type_set_t* to;
    type_converter_t convert;
} g_TypeConversions[] = {
    {&g_GarminTypeSet, &g_HoluxTypeSet, GarminToHolux},
    {&g_GarminTypeSet, &g_RussaTypeSet, IdentityTypeConversion},
    {&g_GarminTypeSet, &g_NavitelTypeSet, IdentityTypeConversion},
    {&g_HoluxTypeSet, &g_GarminTypeSet, HoluxToGarmin},
    {&g_RussaTypeSet, &g_GarminTypeSet, NavitelToGarmin},
    {&g_RussaTypeSet, &g_HoluxTypeSet, NavitelToHolux},
    {&g_RussaTypeSet, &g_NavitelTypeSet, IdentityTypeConversion},
    {&g_NavitelTypeSet, &g_GarminTypeSet, NavitelToGarmin},
    {&g_NavitelTypeSet, &g_HoluxTypeSet, NavitelToHolux},
    {&g_NavitelTypeSet, &g_RussaTypeSet, IdentityTypeConversion},
};

uint16_t ApplyRules(std::span<const code_rule_t> rules, uint16_t code, uint16_t otherwise) {
    for (const code_rule_t& rule : rules) {
        if (rule.from.Contains(code))
            return rule.to;
    }
    return otherwise;
}

}  // namespace

kind_and_code_t HoluxToGarminType(uint16_t code) {
    for (const holux_rule_t& rule : kHoluxToGarmin) {
        if (rule.code == code)
            return rule.garmin;
    }
    return {};
}

uint16_t IdentityTypeConversion(rgn_kind_t, uint16_t code) {
    return code;
}

uint16_t HoluxToGarmin(rgn_kind_t, uint16_t code) {
    return HoluxToGarminType(code).code;
}

uint16_t GarminToHolux(rgn_kind_t kind, uint16_t code) {
    switch (kind) {
        case kPoint: return ApplyRules(kGarminPointsToHolux, code, kHoluxOtherPoint);
        case kPolyline: return ApplyRules(kGarminPolylinesToHolux, code, kHoluxStreet);
        case kPolygon: return ApplyRules(kGarminPolygonsToHolux, code, kHoluxUrbanArea);
    }
    return 0;
}

uint16_t NavitelToGarmin(rgn_kind_t kind, uint16_t code) {
    switch (kind) {
        case kPoint: return ApplyRules(kNavitelPointsToGarmin, code, code);
        case kPolyline: return ApplyRules(kNavitelPolylinesToGarmin, code, code);
        case kPolygon: return ApplyRules(kNavitelPolygonsToGarmin, code, code);
    }
    return code;
}

uint16_t NavitelToHolux(rgn_kind_t kind, uint16_t code) {
    return GarminToHolux(kind, NavitelToGarmin(kind, code));
}

type_converter_t FindTypeConversion(const type_set_t& from, const type_set_t& to) {
    if (&from == &g_NullTypeSet)
        return IdentityTypeConversion;
    for (const type_conversion_t& conversion : g_TypeConversions) {
        if (conversion.from == &from && conversion.to == &to)
            return conversion.convert;
    }
    return nullptr;
}
