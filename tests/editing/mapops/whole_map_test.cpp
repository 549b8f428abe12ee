#include "core/transliteration.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/convert_labels.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/mapops/verify_map.h"
#include "geometry/predicates.h"
#include "mapops_test.h"
#include "shell/view/view_transform.h"
#include "support/random_rings.h"

namespace {

using RgnLevels = CMapOperationTest;
using CleanUp = CMapOperationTest;
using LabelConversion = CMapOperationTest;
using Verification = CMapOperationTest;

TEST_F(RgnLevels, JoinTakesCoarserCopiesWithinOneUnitOfTheirLevel) {
    constexpr float kUnit = 360.0f / (1 << 20);  // Of level 2.
    const auto line = [](float row, float shift) { return points_t{{shift, row}, {1 + shift, row}}; };
    const struct {
        float shift;
        uint8_t level;
        const char* label;
    } copies[] = {{-0.9f, 2, ""}, {0.9f, 2, ""}, {1.1f, 2, ""}, {0.9f, 1, ""}, {0, 2, "Other"}, {0, 0, ""}};
    for (float row = 0; const auto& [shift, level, label] : copies) {
        AddLine(g_Map, line(row, shift * kUnit), level).label = label;
        AddLine(g_Map, line(row++, 0));
    }
    AddPoint(g_Map, {1, 1}).origins.push_back({.point = {1, 1}, .level = 1});
    AddPoint(g_Map, {1, 1}, 1);
    AddPoint(g_Map, {1, 1}, 2);
    RefreshAll();
    JoinRgnLevels();
    EXPECT_EQ(Levels(), (texts_t{"0 2", "0 2", "2", "0", "1", "0", "2", "0", "0", "0", "0 1 2", "1"}));
    EXPECT_EQ(LiveObjects(g_Map)[0]->bbox.x0, -0.9f * kUnit);
}

TEST_F(RgnLevels, SplitLeavesTheFirstLiveLevel) {
    rgn_t& polygon = AddPolygon(g_Map, Square({0, 0}, 1), 1);
    polygon.elements[0].deleted = true;
    for (const uint8_t level : {0, 2, 0})
        polygon.elements.push_back({.points = Square({0, 0}, 1 + level), .level = level});
    polygon.label = "Park";
    polygon.GetExtra().phone = "123";
    AddPoint(g_Map, {1, 1}, 2).origins.push_back({.point = {2, 2}});
    RefreshAll();
    SplitRgnLevels();
    EXPECT_EQ(Levels(), (texts_t{"0 0", "2", "0", "2"}));
    EXPECT_EQ(Newest().label, "Park");
    EXPECT_EQ(Newest().ExtraOrDefault().phone, "123");
    EXPECT_EQ(&g_Map.objects[kPolygon].front(), &Newest());
}

TEST_F(RgnLevels, TurnRestrictionsFollowTheirElements) {
    g_Map = LoadSampleMap("map/town.mp");
    counted_array<rgn_element_t>& elements = TownRoad(1).elements;
    elements.insert(elements.begin(), {.points = elements[0].points});
    elements[1].level = 1;
    RefreshAll();
    const size_t objects = LiveObjects(g_Map).size();
    SplitRgnLevels();
    EXPECT_GT(LiveObjects(g_Map).size(), objects);
    EXPECT_EQ(g_Map.restrictions.begin()->second.road_from->FindElement(0)->level, 1);
    EXPECT_EQ(SavedTurn(), kTownTurn);
    JoinRgnLevels();
    EXPECT_EQ(g_Map.restrictions.begin()->second.road_from->CountElements(), 2);
    EXPECT_EQ(SavedTurn(), kTownTurn);
}

TEST_F(CleanUp, AHoleIsBridgedToTheRingAroundItAndNoOther) {
    rgn_t& polygon = AddPolygon(g_Map, Square({0, 0}, 5));
    polygon.elements.push_back({.points = Square({1, 1}, 1), .hole = true});
    polygon.elements.push_back({.points = Square({1, -3}, 1), .hole = true});
    polygon.elements.push_back({.points = Square({3, 3}, 1), .level = 1, .hole = true});
    RefreshAll();
    RemoveHoles();
    EXPECT_EQ(Levels(), texts_t{"0 0 1"});
    EXPECT_EQ(Newest().elements[0].points,
              (points_t{{0, 5}, {2, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {0, 5}, {5, 5}, {5, 0}, {0, 0}}));
    EXPECT_EQ(Newest().elements[0].measure, 24);
}

TEST_F(CleanUp, TheBridgesOfManyHolesCrossNothing) {
    random_rings_t random(3);
    rgn_t& polygon = AddPolygon(g_Map, random.Star({0, 0}, 5, 9));
    for (float x = -2; x <= 2; ++x) {
        for (float y = -2; y <= 2; ++y)
            polygon.elements.push_back({.points = random.Star({x, y}, 0.1f, 0.45f), .hole = true});
    }
    RefreshAll();
    RemoveHoles();
    ASSERT_EQ(Levels(), texts_t{"0"});
    EXPECT_NEAR(Newest().area, polygon.area, 1e-3);
    EXPECT_FALSE(PolylinesCross(Newest().elements[0].points, Newest().elements[0].points, true));
}

TEST_F(CleanUp, OfDuplicatesTheFirstStays) {
    RemoveDuplicateObjects();
    EXPECT_TRUE(g_TestHost.boxes.empty());

    const auto line = [](float row) { return points_t{{0, row}, {1, row}}; };
    AddLine(g_Map, line(0)).comment = "first";
    AddLine(g_Map, line(0));
    AddLine(g_Map, line(0)).label = "Other";
    AddLine(g_Map, line(0), 1);
    // The second has live what the first has deleted.
    AddLine(g_Map, line(1)).elements.push_back({.points = line(2), .level = 2, .deleted = true});
    AddLine(g_Map, line(1)).elements.push_back({.points = line(2), .level = 2});
    AddPoint(g_Map, {1, 1}).origins.push_back({.point = {1, 1}});
    // Deleting one of its rings must not renumber the others.
    rgn_t& polygon = AddPolygon(g_Map, Square({0, 0}, 9));
    for (const float side : {9, 9, 1})
        polygon.elements.push_back({.points = Square({side == 1 ? 1.0f : 0, side == 1 ? 1.0f : 0}, side)});
    RefreshAll();
    const texts_t before = Levels();

    RemoveDuplicateObjects();
    EXPECT_EQ(g_TestHost.boxes, texts_t{"The number of deleted\n  objects = 1\n  elements = 4."});
    EXPECT_EQ(Levels(), (texts_t{"0", "0", "1", "0", "2", "0", "0 0"}));
    EXPECT_EQ(LiveObjects(g_Map)[0]->comment, "first");
    EXPECT_EQ(polygon.area, 80);
    UndoLastAction();
    EXPECT_EQ(Levels(), before);
}

TEST_F(CleanUp, DuplicatesAreFoundFarFromTheirFirst) {
    // More lines than the search's first table holds, copied in the reverse order; -0 equals 0.
    constexpr int kLines = 100;
    const auto line = [](int row) { return points_t{{row == 0 ? -0.0f : 0, float(row)}, {1, float(row)}}; };
    for (int row = 0; row < kLines; ++row)
        AddLine(g_Map, line(row)).comment = "first";
    for (int row = kLines - 1; row >= 0; --row)
        AddLine(g_Map, row == 0 ? points_t{{0, 0}, {1, 0}} : line(row));
    RefreshAll();
    RemoveDuplicateObjects();
    EXPECT_EQ(g_TestHost.boxes, texts_t{"The number of deleted\n  objects = 100\n  elements = 0."});
    ASSERT_EQ(LiveObjects(g_Map).size(), size_t{kLines});
    EXPECT_TRUE(
        std::ranges::all_of(LiveObjects(g_Map), [](const rgn_t* object) { return object->comment == "first"; }));
}

// Each loses the copy of its ring, and so half its area: more polygons than are placed one by one, so the list is
// sorted once at the end, and each stays before the polygon of its new area that stood after it. Placed one by one,
// it would have gone behind that one.
TEST_F(CleanUp, PolygonsThatLoseARingAreInOrderOfAreaAgain) {
    for (int side = 1; side <= 12; ++side) {
        rgn_t& polygon = AddPolygon(g_Map, Square({0, 0}, static_cast<float>(side)));
        polygon.elements.push_back(polygon.elements[0]);
        polygon.label = "p" + std::to_string(side);
        AddPolygon(g_Map, Square({0, 0}, static_cast<float>(side))).label = "q" + std::to_string(side);
    }
    AddPolygon(g_Map, Square({0, 0}, 10.5f));
    RefreshAll();
    SortRgnListByArea(g_Map.objects[kPolygon]);
    RemoveDuplicateObjects();
    EXPECT_EQ(g_TestHost.boxes, texts_t{"The number of deleted\n  objects = 0\n  elements = 12."});
    std::vector<float> areas;
    texts_t labels;
    for (const rgn_t& polygon : g_Map.objects[kPolygon]) {
        areas.push_back(polygon.area);
        labels.push_back(std::string(polygon.label.View()));
    }
    EXPECT_TRUE(std::ranges::is_sorted(areas, std::greater())) << testing::PrintToString(areas);
    const auto place = [&](const std::string& label) { return std::ranges::find(labels, label) - labels.begin(); };
    for (int side = 1; side <= 12; ++side) {
        EXPECT_LT(place("p" + std::to_string(side)), place("q" + std::to_string(side)))
            << testing::PrintToString(labels);
    }
}

TEST_F(CleanUp, RoutingNodesGoWithTheirRestrictions) {
    g_Map = LoadSampleMap("map/town.mp");
    RemoveRGNodes();
    EXPECT_FALSE(Contains(SaveToText(g_Map), "Nod"));
    UndoLastAction();
    EXPECT_EQ(SavedTurn(), kTownTurn);
}

TEST_F(LabelConversion, ConvertsByModeAndLeavesCodesAlone) {
    using enum label_conversion_t;
    const translit_table_t table(".TRANSLITERATION\n.DATA\nЯ Ya\nx ks\n");
    const struct {
        label_conversion_t conversion;
        const char* label;
        const char* expected;
        uint16_t type = 0x6616;
        uint16_t code_page = 1251;
    } cases[] = {
        {kUpperCase, "Peak~[0x1f]1500", "PEAK~[0x1f]1500"},
        {kUpperCase, "~[0x1b2c]ёж ~[0xя", "~[0x1b2c]ЁЖ ~[0XЯ"},
        {kLowerCase, "~[0x2A]М-10 East", "~[0x2A]м-10 east"},
        {kCapitalize, "~[0x2a]12 ЛЕСНАЯ~[0x1c]УЛИЦА", "~[0x2a]12 Лесная~[0x1c]улица"},
        {kCapitalizeWords, "o'neil ROAD 5TH~[0x1c]exit", "O'Neil Road 5th~[0x1c]Exit"},
        {kUpperCase, "\xB9\xFF", "\xA5\xFF", 0x6616, 1250},
        {kUpperCase, "яч", "ЯЧ", 0x6616, 1252},
        {kUpperCase, "яч", "ЯЧ", 0x6616, 12345},
        {kUpperCase, "\xD1\x8Fz\xFF", "\xD0\xAFZ\xFF", 0x6616, 65001},
        {kUpperCase, "\x83\x61q", "\x83\x61Q", 0x6616, 932},
        {kTransliterate, "~[0x2a]Яx~[0x1f]x", "~[0x2a]Yaks~[0x1f]ks"},
        {kFeetToMetres, "Peak~[0x1f]1500", "Peak~[0x1f]457"},
        {kFeetToMetres, "1500", "1500"},
        {kFeetToMetres, "Pub~[0x1f]1500", "Pub~[0x1f]1500", 0x2F06},
        {kMetresToFeet, "1000 m", "3281", 0x6300},
        {kFeetToMetres, "-12.4", "-4", 0x6300},
        {kFeetToMetres, "-1", "0", 0x6300},
        {kFeetToMetres, "high", "high", 0x6300},
    };
    g_ElevationUnit = kFeet;
    AddPoint(g_Map, {1, 1});
    for (const auto& [conversion, label, expected, type, code_page] : cases) {
        g_Map.header.CodePage = code_page;
        Newest().SetType(*g_Map.type_set, type, kPoint);
        Newest().label = label;
        ConvertAllLabels(conversion, &table);
        EXPECT_EQ(Newest().label.View(), expected);
    }
}

TEST_F(Verification, ReportsCrossingsOnOneLevelAndCentresOnTheFirst) {
    VerifyMap();
    EXPECT_TRUE(g_TestHost.boxes.empty());

    AddLine(g_Map, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    AddPolygon(g_Map, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 4);
    rgn_t& rings = AddPolygon(g_Map, Square({0, 0}, 2));
    rings.elements.push_back({.points = Square({1, 1}, 2), .level = 1});
    RefreshAll();
    VerifyMap();
    EXPECT_EQ(g_TestHost.boxes, texts_t{"No invalid regions found.\n"});

    rings.elements[1].level = 0;
    AddPolygon(g_Map, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1);
    RefreshAll();
    g_ViewSize = {400, 300};
    UpdateViewTransform();
    VerifyMap();
    EXPECT_EQ(GetLogText(),
              "WARNING: Polygon contour intersects self at level#0: (0.000000, 2.000000),(2.000000, 2.000000) - "
              "(1.000000, 1.000000),(1.000000, 3.000000)\r\n"
              "WARNING: Polygon contour intersects self at level#1: (0.000000, 0.000000),(2.000000, 2.000000) - "
              "(0.000000, 2.000000),(2.000000, 0.000000)");
    EXPECT_EQ(g_TestHost.log_dialogs, 1);
    EXPECT_TRUE(PointsNear(GetVisibleMapRect().Center(), {2, 1}, 2 / g_PixelsPerDegree.y, 1));
}

}  // namespace
