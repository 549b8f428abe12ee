#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/merge_objects.h"
#include "editing/point_actions.h"
#include "mapops_test.h"

namespace {

using BooleanObjects = CMapOperationTest;
using MergeObjects = CMapOperationTest;

TEST_F(BooleanObjects, GiveTheAreasOfTwoSquaresDespiteTheirLevelCopies) {
    for (const auto& [op, area] : {std::pair(boUnion, 7), {boIntersection, 1}, {boDifference, 3}, {boXor, 6}}) {
        for (const bool copies : {false, true}) {
            ClearUndoRedo();
            g_Map = MapWithLevels();
            for (const float offset : {0.0f, 0.01f}) {
                rgn_t& square = AddPolygon(g_Map, Square({37 + offset, 55 + offset}, 0.02f));
                if (copies)
                    square.elements.push_back({.points = square.elements[0].points, .level = 1});
            }
            RefreshAll();
            Select(LiveObjects(g_Map));
            ApplyBooleanOperation(op);
            EXPECT_NEAR(Newest().area, area * 1e-4, 1e-6) << op;
            EXPECT_EQ(Newest().end_level, copies);
            EXPECT_EQ(LiveObjects(g_Map).size(), op == boDifference ? 2u : 1u);
        }
    }
}

TEST_F(BooleanObjects, AnEmptyResultOnlySaysSo) {
    Select({&AddPolygon(g_Map, Square({0, 0}, 1)), &AddPolygon(g_Map, Square({2, 2}, 1))});
    RefreshAll();
    EXPECT_TRUE(CanApplyBooleanOperation());
    ApplyBooleanOperation(boIntersection);
    EXPECT_EQ(g_TestHost.boxes, texts_t{"Result of the operation is empty."});
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(LiveObjects(g_Map).size(), 2u);

    g_Selection.push_back({&AddLine(g_Map, {{0, 0}, {1, 1}})});
    EXPECT_FALSE(CanApplyBooleanOperation());
    EXPECT_FALSE(CanJoinObjects());
}

TEST_F(BooleanObjects, TakeAttributesByOperationAndRedoAsFirstDone) {
    rgn_t& lake = AddPolygon(g_Map, Square({0, 0}, 4), 1);
    lake.elements.push_back({.points = Square({9, 9}, 1), .deleted = true});
    lake.label = "Lake";
    lake.comment = "deep";
    lake.GetExtra().phone = "123";
    rgn_t& island = AddPolygon(g_Map, Square({1, 1}, 1), 1);
    island.label = "Island";
    island.comment = "dry";
    island.end_level = 2;
    island.GetExtra();
    RefreshAll();
    const auto attributes = [] {
        const rgn_t& made = Newest();
        return Format("%s|%s|%s|%d", made.label.CStr(), made.comment.CStr(), made.ExtraOrDefault().phone.CStr(),
                      made.end_level);
    };
    const auto undo_all = [] {
        while (CanUndo())
            UndoLastAction();
    };

    Select({&lake, &island});
    ApplyBooleanOperation(boUnion);
    EXPECT_EQ(attributes(), "Island|deep\r\ndry|123|2");
    EXPECT_EQ(Levels(), texts_t{"1"});
    undo_all();

    ApplyBooleanOperation(boDifference);
    EXPECT_EQ(attributes(), "Lake|deep|123|0");
    EXPECT_TRUE(Newest().elements[1].hole);
    undo_all();
    g_OptionKeepClippersOnBoolOp = false;
    RedoLastAction();
    EXPECT_FALSE(island.IsDeleted());
    undo_all();
    ApplyBooleanOperation(boDifference);
    EXPECT_TRUE(island.IsDeleted());
}

TEST_F(MergeObjects, GluesLinesAndKeepsTheNodeOfEitherCopyOfAJunction) {
    rg_node_t* node = &g_Map.CreateRGNode();
    rgn_t& a = AddLine(g_Map, {{0, 0}, {1, 0}});
    rgn_t& b = AddLine(g_Map, {{3, 0}, {2, 0}});
    rgn_t& c = AddRoad(g_Map, {{1, 0}, {2, 0}}, {nullptr, node});
    a.GetExtra();
    a.SetFlag(kRgnDirIndicator);
    b.label = "B";
    c.label = "C";
    c.GetExtra().house_number = "7";
    RefreshAll();
    Select({&a, &b, &c, &AddPoint(g_Map, {5, 5})});
    MergeSelectedPolylines();

    const rgn_t& merged = Newest();
    EXPECT_EQ(merged.elements[0].points, (points_t{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(merged.GetNodeRef(0, 1), node);
    EXPECT_EQ(merged.label, "B");
    EXPECT_EQ(merged.ExtraOrDefault().house_number, "7");
    EXPECT_FALSE(merged.HasFlag(kRgnDirIndicator));
    EXPECT_EQ(LiveObjects(g_Map).size(), 2u);

    UndoLastAction();
    EXPECT_TRUE(CanMergePolylines());
    b.elements.push_back(b.elements[0]);
    EXPECT_FALSE(CanMergePolylines());
}

TEST_F(MergeObjects, TheHalvesOfASplitRoadKeepItsTurnRestriction) {
    for (const auto combine : {MergeSelectedPolylines, JoinSelectedObjects}) {
        for (const bool reversed : {false, true}) {
            ClearUndoRedo();
            g_Map = LoadSampleMap("map/town.mp");
            rgn_t& west = TownRoad(1);
            ASSERT_TRUE(SplitPolyline(west, 0, 3));
            rgn_t& east = Newest();
            if (reversed)
                ReversePoints(east, 0);
            Select({&east, &west});
            combine();
            ASSERT_TRUE(west.IsDeleted());
            EXPECT_EQ(SavedTurn(), kTownTurn);
            UndoLastAction();
            EXPECT_EQ(SavedTurn(), kTownTurn);
        }
    }
}

TEST_F(MergeObjects, JoinedPolygonsFindTheirHoles) {
    Select({&AddPolygon(g_Map, Square({1, 1}, 1)), &AddPolygon(g_Map, Square({0, 0}, 3)),
            &AddPolygon(g_Map, Square({5, 5}, 2), 1)});
    RefreshAll();
    ASSERT_TRUE(CanJoinObjects());
    JoinSelectedObjects();
    EXPECT_EQ(Levels(), texts_t{"0 0 1"});
    EXPECT_EQ(Newest().area, 9 - 1 + 4);
}

}  // namespace
