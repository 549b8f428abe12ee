// The whole circle: a map is saved, compiled by mkgmap, and opened again.
#include <gtest/gtest.h>

#include <map>
#include <numbers>

#include "support/dice.h"
#include "support/native/tools.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

constexpr int kObjectsOfEachKind = 1200;
constexpr float kTolerance = 2e-5f;

// A star, or for a polyline most of one: it has no vertex that a compiler could call needless.
std::string RandomShape(dice_t& dice, int vertices) {
    const double latitude = 55 + dice.Below(400'000) * 1e-6;
    const double longitude = -0.2 + dice.Below(400'000) * 1e-6;
    std::string data;
    for (int i = 0; i < vertices; ++i) {
        const double radius = (i % 2 ? 0.002 : 0.006) + dice.Below(1000) * 1e-6;
        const double angle = 2 * std::numbers::pi * i / vertices;
        data += Format("%s(%.6f,%.6f)", i ? "," : "", latitude + radius * std::sin(angle),
                       longitude + radius * std::cos(angle));
    }
    return data;
}

std::string RandomSections() {
    // Cities are stored apart from the other points.
    const int point_types[] = {0x2A0E, 0x2F06, 0x6400, 0x0B00, 0x0D00};
    const int line_types[] = {0x02, 0x06, 0x18, 0x29};
    const int area_types[] = {0x13, 0x3C, 0x50};
    dice_t dice(7);
    std::string text;
    const auto add = [&](const char* section, int type, const std::string& label, int vertices) {
        const int end_level = dice.Below(3);
        text += Format("[%s]\nType=0x%x\nLabel=%s\nEndLevel=%d\nData0=%s\n[END]\n", section, type, label.c_str(),
                       end_level, RandomShape(dice, vertices).c_str());
    };
    for (int i = 0; i < kObjectsOfEachKind; ++i) {
        add("POI", dice.OneOf(point_types), Format("Точка %d", i), 1);
        // The longest need more than 255 bytes.
        add("POLYLINE", dice.OneOf(line_types), Format("Линия %d", i), i % 100 == 0 ? 150 : 2 + i % 12);
        add("POLYGON", dice.OneOf(area_types), Format("Area %d", i), 3 + i % 12);
    }
    return text;
}

// Empty for an object of another level.
std::vector<point_t> FinestPoints(const rgn_t& object) {
    if (object.kind == kPoint)
        return object.origins[0].level == 0 ? std::vector{object.origins[0].point} : std::vector<point_t>{};
    return object.elements[0].level == 0 ? object.elements[0].points : std::vector<point_t>{};
}

// A ring may come back reversed, or begin elsewhere.
bool EachIsNearOneOf(const std::vector<point_t>& points, const std::vector<point_t>& others) {
    return std::ranges::all_of(points, [&](point_t a) {
        return std::ranges::any_of(
            others, [&](point_t b) { return std::abs(a.x - b.x) <= kTolerance && std::abs(a.y - b.y) <= kTolerance; });
    });
}

}  // namespace

TEST(ImgCircle, EveryObjectComesBackFromMkgmap) {
    map_t original = MapOfSections(RandomSections());
    ASSERT_EQ(LiveObjects(original).size(), 3u * kObjectsOfEachKind);
    const temp_folder_t folder;
    folder.Write("saved.mp", SaveToText(original));
    RunTool("cd " + ShellQuoted(folder.Path()) +
            " && mkgmap --code-page=1251 --lower-case --transparent --mapname=00000001 saved.mp");
    map_t compiled = LoadTestMap(folder.Path("00000001.img"));

    std::multimap<fstring, const rgn_t*> finest;
    for (const rgn_t* object : LiveObjects(compiled)) {
        if (!FinestPoints(*object).empty())
            finest.emplace(object->label, object);
    }
    EXPECT_EQ(finest.size(), 3u * kObjectsOfEachKind);
    for (const rgn_t* object : LiveObjects(original)) {
        SCOPED_TRACE(object->label.CStr());
        ASSERT_EQ(finest.count(object->label), 1u);
        const rgn_t& copy = *finest.find(object->label)->second;
        ASSERT_EQ(copy.kind, object->kind);
        ASSERT_EQ(copy.type_code, object->type_code);
        ASSERT_PRED2(EachIsNearOneOf, FinestPoints(copy), FinestPoints(*object));
        ASSERT_PRED2(EachIsNearOneOf, FinestPoints(*object), FinestPoints(copy));
    }
}
