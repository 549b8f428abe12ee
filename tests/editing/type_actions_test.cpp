#include "editing/type_actions.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/drawing_defaults.h"
#include "editing/attribute_actions.h"
#include "editing/create_actions.h"
#include "editing/type_choice.h"
#include "editing/undo.h"
#include "formats/gpsdata/gps_items.h"
#include "support/built_maps.h"
#include "support/test_maps.h"

TEST(TypeChoice, ReadsCodes) {
    const std::pair<const char*, std::optional<uint16_t>> cases[] = {
        {"0x2f", 0x2f}, {" 12 m", 12}, {"0X2f", 0}, {"65537", 1}, {"abc", {}}, {"0x", {}}, {"", {}}};
    for (const auto& [text, code] : cases)
        EXPECT_EQ(ParseTypeCode(text), code) << text;
}

TEST(TypeChoice, ListsTheTypesInUseAndReplacesTheNullSet) {
    EXPECT_EQ(&EnsureDocumentTypeSet(), &GetDefaultTypeSet());
    UndoLastAction();
    EXPECT_EQ(g_Map.type_set, &g_NullTypeSet);

    g_Map = LoadSampleMap("map/town.mp");
    DeleteObject(ObjectLabelled(g_Map, "Ручей"));
    std::vector<int> codes;
    for (const rgn_type_t* type : ListTypes(*g_Map.type_set, kPolyline, true))
        codes.push_back(type->code);
    EXPECT_EQ(codes, (std::vector{4, 6}));
}

TEST(TypeActions, RingsBecomeClosedLinesAndBack) {
    g_Map = LoadSampleMap("map/town.mp");
    rgn_t& forest = ObjectLabelled(g_Map, "Тёмный лес");
    forest.elements.push_back({});
    ConvertObjectKind(forest, 0x18, kPolyline);
    rgn_t& line = ObjectLabelled(g_Map, "Тёмный лес");
    EXPECT_TRUE(line.IsPolyline() && forest.IsDeleted());
    EXPECT_EQ(line.end_level, 2);
    EXPECT_EQ(line.CountElements(), 2);
    ASSERT_EQ(line.elements[0].points.size(), 5u);
    EXPECT_EQ(line.elements[0].points[4], forest.elements[0].points[0]);

    ConvertObjectKind(line, 0x50, kPolygon);
    EXPECT_EQ(ObjectLabelled(g_Map, "Тёмный лес").elements[0].points, forest.elements[0].points);

    ConvertObjectKind(ObjectLabelled(g_Map, "Аптека"), 0x50, kPolygon);
    EXPECT_EQ(g_UndoList.size(), 2u);
}

TEST(TypeActions, AppliesToWholeObjectsOfOneKindAndKeepsPolygonsSorted) {
    g_Map = MapWithLevels();
    rgn_t& point = AddPoint(g_Map, {1, 1});
    g_Selection = {{&NewWaypoint(g_Map, {1, 1}, {})}};
    EXPECT_FALSE(CanChangeTypeOfSelection());
    for (int side = 1; side <= 20; ++side)
        CreateObject(Square({0, 0}, static_cast<float>(side)), kPolyline, 0);
    EXPECT_TRUE(CanChangeTypeOfSelection());
    for (const selection_item_t& spoiler : {selection_item_t{&point}, {g_Map.last_created, 0}}) {
        g_Selection.push_back(spoiler);
        EXPECT_FALSE(CanChangeTypeOfSelection());
        g_Selection.pop_back();
    }

    ClearUndoRedo();
    for (int i = 0; i < 2; ++i)
        ApplyTypeToSelection(6, kPolyline);
    EXPECT_EQ(g_UndoList.size(), 1u);
    ApplyTypeToSelection(0x50, kPolygon);
    EXPECT_EQ(g_Map.objects[kPolygon].size(), 20u);
    EXPECT_TRUE(std::ranges::is_sorted(g_Map.objects[kPolygon], std::greater(), &rgn_t::area));
}

TEST(TypeActions, DeepChangeOfTheSetConvertsEveryCode) {
    g_Map = LoadSampleMap("map/town.mp");
    ChangeTypeSet(g_HoluxTypeSet, true);
    const type_converter_t convert = FindTypeConversion(g_GarminTypeSet, g_HoluxTypeSet);
    ASSERT_TRUE(convert);
    const rgn_t& forest = ObjectLabelled(g_Map, "Тёмный лес");
    EXPECT_EQ(forest.type_code, convert(kPolygon, 0x50));
    EXPECT_EQ(forest.type_record->owner, &g_HoluxTypeSet);
}

TEST(TypeActions, GpsItemsAreCopiedToEachLevelAsMapData) {
    g_Map = MapWithLevels({24, 22, 12, 10});
    rgn_t& track = NewTrack(g_Map, {{37, 55}, {37.001f, 55}, {38, 56}}, {});
    AppendTrackSegment(track, {{39, 55}, {40, 55}});
    ConvertWaypointOrTrack({0, 2}, track, kPolyline);
    const rgn_t& line = *g_Selection.at(0).object;
    ASSERT_EQ(line.elements.size(), 4u);
    EXPECT_EQ(line.FindElement(0, 0)->points.size(), 3u);
    EXPECT_EQ(line.FindElement(0, 2)->points.size(), 2u);
    EXPECT_FALSE(line.IsGpsItem() || track.IsDeleted());

    rgn_t& waypoint = NewWaypoint(g_Map, {37, 55}, {});
    waypoint.SetType(g_GarminTypeSet, 0x2f01, kPoint);
    ConvertWaypointOrTrack({1}, waypoint, kPoint);
    EXPECT_EQ(g_Map.last_created->type_code, 0x2f01);
    EXPECT_EQ(g_Map.last_created->origins[0].level, 1);
}
