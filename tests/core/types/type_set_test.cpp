#include "core/types/type_set.h"

#include <gtest/gtest.h>

#include "core/map.h"
#include "core/options.h"
#include "core/types/type_conversions.h"

TEST(TypeSets, HoldEveryRowAndFindEachByAllItsCodes) {
    const std::pair<const char*, size_t> sizes[] = {
        {"null", 1}, {"garmin", 477}, {"HOLUX", 55}, {"Russa", 578}, {"Navitel", 578}};
    for (const auto& [name, size] : sizes) {
        const type_set_t& set = FindTypeSet(name);
        EXPECT_EQ(set.types.size(), size) << name;
        for (const rgn_type_t& type : set.types) {
            EXPECT_EQ(type.generic, type.index == 0);
            EXPECT_EQ(type.owner, &set);
            for (uint32_t key = type.Key(); key <= type.range_end; ++key)
                EXPECT_EQ(set.FindType(key & 0xFFFF, type.kind).index, type.index) << name << ' ' << type.name;
        }
    }
    EXPECT_EQ(&FindTypeSet("Garmin2"), &g_NullTypeSet);
}

TEST(TypeSets, FindTypeMindsRangesGapsAndKinds) {
    const struct {
        uint16_t code;
        rgn_kind_t kind;
        const char* name;
    } cases[] = {
        {0x210E, kPoint, "HW Exit with facilities"},
        {0x210F, kPoint, "HW Exit (service)"},
        {0x213F, kPoint, "HW Exit with facilities"},
        {0x2140, kPoint, "Unknown"},
        {0x2A13, kPoint, "Unknown"},
        {0x1B05, kPoint, "Daybeacon, green square"},
        {0x00, kPoint, "Unknown"},
        {0x00, kPolyline, "Road"},
        {0x00, kPolygon, "Unknown"},
        {0x54, kPolygon, "Unknown"},
    };
    for (const auto& [code, kind, name] : cases)
        EXPECT_STREQ(g_GarminTypeSet.FindType(code, kind).name, name) << code;
}

TEST(TypeSets, SayWhatAnObjectIs) {
    using enum rgn_kind_t;
    const auto traits = [](const type_set_t& set, uint16_t code, rgn_kind_t kind) {
        map_t map;
        rgn_t& object = map.NewRgn(kind);
        object.SetType(set, code, kind);
        const std::pair<type_set_t::predicate_t, const char*> questions[] = {{set.IsCity, "city "},
                                                                             {set.IsElevationObject, "elevation "},
                                                                             {set.HasLabelElevation, "place "},
                                                                             {set.IsRoad, "road "},
                                                                             {set.IsExit, "exit "},
                                                                             {set.IsBackground, "background "},
                                                                             {set.IsIndexedPoi, "indexed "}};
        std::string answers;
        for (const auto& [holds, trait] : questions)
            answers += holds(object) ? trait : "";
        return answers;
    };
    const struct {
        const type_set_t& set;
        uint16_t code;
        rgn_kind_t kind;
        const char* traits;
    } cases[] = {
        {g_GarminTypeSet, 0x11FF, kPoint, "city "},
        {g_GarminTypeSet, 0x1200, kPoint, "indexed "},
        {g_GarminTypeSet, 0x2700, kPoint, "exit "},
        {g_GarminTypeSet, 0x2800, kPoint, ""},
        {g_GarminTypeSet, 0x3008, kPoint, "indexed "},
        {g_GarminTypeSet, 0x6300, kPoint, "elevation "},
        {g_GarminTypeSet, 0x6616, kPoint, "place "},
        {g_GarminTypeSet, 0x25, kPolyline, "elevation "},
        {g_GarminTypeSet, 0x1A, kPolyline, "road "},
        {g_GarminTypeSet, 0x1A, kPolygon, ""},
        {g_GarminTypeSet, 0x14, kPolyline, ""},
        {g_GarminTypeSet, 0x42, kPolyline, ""},
        {g_GarminTypeSet, 0x4B, kPolygon, "background "},
        {g_GarminTypeSet, 0x4B, kPoint, ""},
        {g_NavitelTypeSet, 0x42, kPolyline, "road indexed "},
        {g_NavitelTypeSet, 0x47, kPolyline, "indexed "},
        {g_RussaTypeSet, 0x2700, kPoint, "indexed "},
        {g_HoluxTypeSet, 42, kPolygon, "city "},
        {g_HoluxTypeSet, 4, kPoint, "road "},
        {g_NullTypeSet, 0x01, kPolyline, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(traits(c.set, c.code, c.kind), c.traits) << c.set.name << ' ' << c.code;
}

TEST(TypeSets, RoundToTheLevelsGrid) {
    const map_levels_t levels = {{26}, {24}, {3}};
    const std::vector<point_t> line = {{22, -23}, {1, -44}, {23, 68}};
    const auto rounded = [&](const type_set_t& set, size_t level) {
        std::vector<point_t> points = line;
        set.RoundPoints(levels, level, points);
        return points;
    };
    EXPECT_EQ(rounded(g_GarminTypeSet, 2), (std::vector<point_t>{{0, -45}, {45, 90}}));
    EXPECT_NE(rounded(g_GarminTypeSet, 1), line);
    EXPECT_EQ(rounded(g_GarminTypeSet, 0), line);
    EXPECT_EQ(rounded(g_GarminTypeSet, 3), line);
    EXPECT_EQ(rounded(g_NullTypeSet, 2), line);
    EXPECT_NEAR(g_GarminTypeSet.GetUnitSize(levels, 1), 2.384, 0.001);
    EXPECT_EQ(g_GarminTypeSet.GetUnitSize(levels, 3), 0);

    rect_t rect = {0.00001f, 0.00002f, 3, 3};
    g_HoluxTypeSet.RoundRect({}, 0, rect);
    EXPECT_EQ(rect, (rect_t{0, 0.000027777778f, 3, 3}));

    g_OptionSnapToGrid = false;
    EXPECT_EQ(rounded(g_GarminTypeSet, 2), line);
}

TEST(TypeSets, RoundingTwiceMovesNothingAtAnyLongitude) {
    for (float x = 60; x < 180; x += 0.0371f) {
        point_t once = {x, 0};
        g_GarminTypeSet.RoundPoint({{24}}, 0, once);
        point_t twice = once;
        g_GarminTypeSet.RoundPoint({{24}}, 0, twice);
        ASSERT_EQ(twice, once) << x;
        ASSERT_NEAR(once.x, x, 2e-5);
    }
}

TEST(TypeConversions, TranslateCodes) {
    const struct {
        const char* from;
        const char* to;
        rgn_kind_t kind;
        uint16_t code;
        uint16_t converted;
    } cases[] = {
        {"Null", "Holux", kPoint, 0x2F06, 0x2F06},    {"Garmin", "Navitel", kPoint, 0x2F06, 0x2F06},
        {"Garmin", "Holux", kPoint, 0x0350, 40},      {"Garmin", "Holux", kPoint, 0x2B03, 10},
        {"Garmin", "Holux", kPoint, 0x6600, 20},      {"Garmin", "Holux", kPolyline, 0x1F, 6},
        {"Garmin", "Holux", kPolygon, 0x3C, 1},       {"Holux", "Garmin", kPoint, 27, 0x2700},
        {"Holux", "Garmin", kPoint, 56, 0},           {"Navitel", "Garmin", kPolygon, 0x84, 0},
        {"Navitel", "Garmin", kPolygon, 0x6D, 0x6D},  {"Navitel", "Garmin", kPolygon, 0x98, 0x98},
        {"Navitel", "Garmin", kPolyline, 0x47, 0x47}, {"Russa", "Garmin", kPoint, 0xF307, 0x6406},
        {"Russa", "Holux", kPolygon, 0x93, 2},
    };
    for (const auto& [from, to, kind, code, converted] : cases) {
        const type_converter_t convert = FindTypeConversion(FindTypeSet(from), FindTypeSet(to));
        ASSERT_TRUE(convert) << from << " to " << to;
        EXPECT_EQ(convert(kind, code), converted) << from << " to " << to << ' ' << code;
    }
    EXPECT_FALSE(FindTypeConversion(g_GarminTypeSet, g_GarminTypeSet));
    EXPECT_FALSE(FindTypeConversion(g_HoluxTypeSet, g_NavitelTypeSet));
    EXPECT_EQ(HoluxToGarminType(51), (kind_and_code_t{kPolyline, 0x1E}));
}
