#include <gtest/gtest.h>

#include "core/document.h"
#include "core/format.h"
#include "core/types/type_set.h"
#include "editing/element_actions.h"
#include "editing/properties/attachment_list.h"
#include "editing/properties/coordinate_text.h"
#include "editing/properties/element_list.h"
#include "editing/properties/level_settings.h"
#include "editing/properties/map_statistics.h"
#include "editing/properties/property_texts.h"
#include "support/built_maps.h"
#include "support/test_maps.h"

TEST(CoordinateList, UnchangedLinesKeepTheirPointsAndNodes) {
    // A digit is that line of the list, "n" a new one; in the result a digit is that point, exactly.
    for (const std::string_view edited : {"01234", "0n234", "n0n1234", "1234", "0123", "n34n", "0214"}) {
        g_Map = MapWithLevels();
        rg_node_t* ends = &g_Map.CreateRGNode();
        // A loop off the grid.
        const point_t start{37.600003f, 55.700003f};
        rgn_t& road = AddRoad(g_Map, {start, {37.610007f, 55.71f}, {37.62f, 55.720011f}, {37.63f, 55.7f}, start},
                              {ends, nullptr, &g_Map.CreateRGNode(), nullptr, &g_Map.CreateRGNode()});
        const rgn_element_t old = road.elements[0];
        std::string text;
        for (const char line : edited)
            text += line == 'n' ? "55.9 37.9\r\n" : FormatCoordinateList({&old.points[line - '0'], 1});

        ASSERT_TRUE(SetTypedElementPoints(road, 0, ParseCoordinatePairs(text).value()));
        const rgn_element_t& now = road.elements[0];
        ASSERT_EQ(now.points.size(), edited.size()) << edited;
        for (size_t i = 0; i < edited.size(); ++i) {
            if (edited[i] == 'n')
                EXPECT_TRUE(std::abs(now.points[i].y - 55.9f) < 3e-5f && !now.NodeAt(i)) << edited;
            else
                EXPECT_TRUE(now.points[i] == old.points[edited[i] - '0'] &&
                            now.NodeAt(i) == old.NodeAt(edited[i] - '0'))
                    << edited << " at " << i;
        }
    }
    for (const char* bad : {"55 37 56", "55 x", "55,37"})
        EXPECT_FALSE(ParseCoordinatePairs(bad)) << bad;
    EXPECT_TRUE(ParseCoordinatePairs(" \r\n")->empty());
}

TEST(CoordinateList, APositionOffTheEarthIsRefusedByItsLine) {
    const std::string huge(50, '9');
    const std::pair<std::string, const char*> refused[] = {
        {"55 37\r\n95 200\r\n", "Incorrect data. The position in line 2 is not on the earth."},
        {"55 37\r\n\r\n56 " + huge, "Incorrect data. The position in line 3 is not on the earth."},
        {"55 37 -90.01 0", "Incorrect data. The position in line 1 is not on the earth."},
        {"55 37\n56 x", "Incorrect data."},
    };
    for (const auto& [text, message] : refused) {
        std::string error;
        EXPECT_FALSE(ParseCoordinatePairs(text, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
    EXPECT_EQ(ParseCoordinatePairs("90 360\r\n-90 -360")->size(), 2u);
}

TEST(CoordinateList, AnUneditedFieldOfAVertexKeepsItsValue) {
    g_Map = MapWithLevels();
    const point_t old{37.600003f, 55.700003f};
    rgn_t& line = AddLine(g_Map, {old, {38, 56}});
    const point_t shown = ParseCoordinatePairs(FormatCoordinateList({&old, 1}))->front();
    ASSERT_NE(shown, old);
    EXPECT_FALSE(MoveVertexToTyped(line, 0, 0, shown));
    EXPECT_TRUE(MoveVertexToTyped(line, 0, 0, {shown.x, 55.123456f}));
    EXPECT_EQ(line.elements[0].points[0].x, old.x);
    EXPECT_FLOAT_EQ(line.elements[0].points[0].y, std::round(55.123456 * (1 << 24) / 360) * 360 / (1 << 24));
}

TEST(ElementList, CopiesSkipTheOwnAndTheLastLevel) {
    g_Map = LoadSampleMap("map/town.mp");
    rgn_t& forest = ObjectLabelled(g_Map, "Тёмный лес");
    CopyElementsToLevels(forest, std::array{0, 1}, {0, 1, 3});
    std::multiset<std::string> rows;
    for (const element_row_t& row : ListElements(forest))
        rows.insert(row.cells[kElementLevel] + row.cells[kElementKind]);
    EXPECT_EQ(rows, (std::multiset<std::string>{"0Outer", "0Inner", "1Outer", "1Inner"}));
    EXPECT_EQ(g_UndoList.size(), 1u);
    EXPECT_LT(CompareElementCells(kElementSize, "1.2 km", "350 m"), 0);
    EXPECT_LT(CompareElementCells(kElementNodes, "9", "10"), 0);
}

TEST(MapStatistics, CountsWhatShowsOnALevel) {
    g_Map = LoadSampleMap("map/town.mp");
    ObjectLabelled(g_Map, "Ручей").SetType(*g_Map.type_set, 0x7E, kPolyline);
    const map_statistics_t all = CollectMapStatistics(g_Map, kAnyLevel);
    EXPECT_EQ(all.objects, (std::array{5, 4, 3}));
    EXPECT_EQ(std::tuple(all.routing_nodes, all.routing_links, all.restrictions), std::tuple(5u, 5u, 1u));
    EXPECT_TRUE(all.types.back().type->generic && all.types.back().code == 0x7E);
    const map_statistics_t top = CollectMapStatistics(g_Map, 2);
    EXPECT_EQ(top.objects, (std::array{1, 1, 1}));
    EXPECT_EQ(std::tuple(top.vertices, top.max_element_vertices, top.max_object_elements), std::tuple(14u, 5u, 2u));
}

TEST(AttachmentList, HasTheLiveAttachedFilesOfEachKind) {
    g_Map = LoadSampleMap("map/town.mp");
    file_ref_t& gps = g_Map.source_files.emplace_back("walk.gpx", true);
    for (rgn_t* item : {&AddPoint(g_Map, {37, 55}), &AddPoint(g_Map, {38, 55}), &AddLine(g_Map, Square({37, 55}, 1))}) {
        item->SetFlag(kRgnGpsItem);
        item->source_file = &gps;
    }
    g_Map.images.emplace_back();
    g_Map.images.emplace_back().no_fill = true;
    g_Map.height_maps.emplace_back().removed = true;
    g_Map.height_maps.emplace_back();
    std::string text;
    for (const attachment_row_t& row : ListAttachments())
        text += Format("%s %d %d %d, ", row.type, row.tracks, row.waypoints, row.routes.value_or(-1));
    EXPECT_EQ(text, "vector 1 2 0, raster 0 0 -1, hgt map 0 0 -1, ");
    ShowAttachmentOnMap(gps);
    EXPECT_EQ(g_Selection.size(), 3u);
}

TEST(LevelSettings, ARangeThatCannotBeChosenFollowsTheBits) {
    EXPECT_EQ(ChosenLevel({24, 24}, 23, std::nullopt, true), (map_level_t{23, 23}));
    EXPECT_EQ(ChosenLevel({22, 22}, 23, 22, false), (map_level_t{23, 23}));
    EXPECT_EQ(ChosenLevel({22, 21}, 23, 21, false), (map_level_t{23, 21}));
    EXPECT_EQ(ChosenLevel({22, 22}, 23, 22, true), (map_level_t{23, 22}));
    EXPECT_EQ(ChosenLevel({22, 22}, 20, 22, true), (map_level_t{20, 20}));
}

TEST(PropertyTexts, KeptTextsAreSplitForTheirLists) {
    EXPECT_EQ(SectionHead("\r\n ; note\r\n  [DICTIONARY] \r\nA=1\r\n"), "[DICTIONARY]");
    EXPECT_EQ(SectionHead("; note\nA=1\n[X]"), std::nullopt);
    EXPECT_EQ(SplitExtraText("A=1=2 \r\nplain"), (decltype(SplitExtraText("")){{"A=", "1=2"}, {"plain", ""}}));
    EXPECT_EQ(WithCrLf("a\nb\r\n"), "a\r\nb\r\n");
}
