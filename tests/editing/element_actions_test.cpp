#include "editing/element_actions.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "editing/selection_actions.h"
#include "formats/gpsdata/gps_items.h"
#include "support/allocation_budget.h"
#include "support/built_maps.h"
#include "support/test_host.h"

namespace {

class ElementActions : public testing::Test {
protected:
    ElementActions() { g_Map = MapWithLevels({24, 22, 16, 14}); }

    // Squares by corner and side, none marked as a hole.
    static rgn_t& Rings(std::initializer_list<std::pair<float, float>> squares) {
        rgn_t& polygon = AddPolygon(g_Map, {});
        polygon.elements.clear();
        for (const auto& [corner, side] : squares)
            polygon.elements.push_back({.points = Square({corner, corner}, side)});
        polygon.Refresh(g_Map, true);
        return polygon;
    }

    // The side of each live ring, negative for a hole.
    static std::string Sides(const rgn_t& polygon) {
        std::string text;
        for (const rgn_element_t& ring : polygon.elements)
            text += ring.deleted ? "" : Format("%+g", ring.hole ? -ring.bbox.Width() : ring.bbox.Width());
        return text;
    }

    static float SelectedSide() { return g_Selection.at(0).object->elements[g_Selection[0].index].bbox.Width(); }
};

}  // namespace

TEST_F(ElementActions, HolesAlternateAndFollowTheirOuterRing) {
    rgn_t& polygon = Rings({{2, 1}, {1, 4}, {20, 3}, {0, 9}});
    RefreshHoles(polygon);
    EXPECT_EQ(Sides(polygon), "+1+3+9-4");
    UndoLastAction();
    EXPECT_EQ(Sides(polygon), "+1+4+3+9");
}

TEST_F(ElementActions, SelectionStaysOnItsRingThroughAReorder) {
    rgn_t& polygon = Rings({{20, 1}, {0, 9}, {30, 3}});
    g_Selection = {{&polygon, 0}};
    MoveSelection({-19, -19});
    EXPECT_EQ(Sides(polygon), "+9-1+3");
    ASSERT_EQ(g_UndoList.size(), 2u);
    for (const auto step : {UndoLastAction, UndoLastAction, RedoLastAction, RedoLastAction, UndoLastAction}) {
        EXPECT_EQ(SelectedSide(), 1);
        step();
    }
    EXPECT_EQ(SelectedSide(), 1);
}

TEST_F(ElementActions, SeveralRingsOfOnePolygonAreEditedByTheirOldIndexes) {
    rgn_t& polygon = Rings({{0, 9}, {1, 1}, {3, 2}, {20, 3}});
    RefreshHoles(polygon);
    ClearUndoRedo();
    g_Selection = {{&polygon, 1}, {&polygon, 2}};
    MoveSelection({40, 40});
    EXPECT_EQ(Sides(polygon), "+9+1+2+3");
    EXPECT_EQ(polygon.elements[2].bbox.x0, 43);
    UndoLastAction();

    DeleteSelection();
    EXPECT_EQ(Sides(polygon), "+9+3");
    EXPECT_EQ(g_UndoList.size(), 1u);
    EXPECT_TRUE(g_Selection.empty());
}

TEST_F(ElementActions, WhatIsSelectedTwiceMovesOnceAndGpsItemsGoWithTheirFile) {
    rgn_t& polygon = Rings({{0, 1}, {5, 1}});
    file_ref_t& trip = g_Map.source_files.emplace_back("trip.gpx", false);
    rgn_t& start = NewWaypoint(g_Map, {1, 1}, {}, {&trip});
    rgn_t& finish = NewWaypoint(g_Map, {2, 2}, {}, {&trip});
    image_t& image = g_Map.images.emplace_back();
    image.path = "scan.map";
    g_Selection = {{&polygon, 1}, {&polygon}, {&polygon}, {&start}, {&finish}, {.image = &image}, {.image = &image}};

    MoveSelection({1, 0});
    EXPECT_EQ(polygon.bbox, (rect_t{1, 0, 7, 6}));
    EXPECT_EQ(image.offset, (point_t{1, 0}));
    EXPECT_EQ(start.origins[0].point, (point_t{1, 1}));

    DeleteSelection();
    EXPECT_TRUE(polygon.IsDeleted() && finish.IsDeleted() && image.removed);
    UndoLastAction();
    EXPECT_FALSE(polygon.IsDeleted() || finish.IsDeleted() || image.removed);
    g_Selection = {{.image = &image}};
    DeleteSelection();
    EXPECT_EQ(g_UndoList.back()->GetName(), "detach [scan.map]");
}

// A copy of the outer ring makes the hole an outer ring, as it lies inside two. Wherever memory runs out, the copy
// is done with its new holes, or neither is: never the copy alone, nor the hole that is one no more.
TEST_F(ElementActions, ACopyOfARingStandsOrFallsWithTheHolesThatItChanges) {
    // On the grid of level 0, so that the copy is the same ring.
    rgn_t& polygon = Rings({{0, 5.625f}, {1.40625f, 1.40625f}});
    RefreshHoles(polygon);
    ClearUndoRedo();
    ASSERT_EQ(Sides(polygon), "+5.625-1.40625");
    const int failures = RunOutOfMemoryEverywhere([&] { CopyElement(0, polygon, 0); },
                                                  [&] {
                                                      EXPECT_EQ(Sides(polygon), "+5.625-1.40625");
                                                      EXPECT_FALSE(CanUndo());
                                                  });
    EXPECT_GT(failures, 2);
    EXPECT_EQ(Sides(polygon), "+5.625+1.40625+5.625");
    const struct {
        void (*step)();
        bool hole;
    } steps[] = {{UndoLastAction, true}, {UndoLastAction, true}, {RedoLastAction, true}, {RedoLastAction, false}};
    for (const auto& [step, hole] : steps) {
        const bool was_hole = polygon.elements[1].hole;
        RunOutOfMemoryEverywhere(step, [&] { EXPECT_EQ(polygon.elements[1].hole, was_hole); });
        EXPECT_EQ(polygon.elements[1].hole, hole);
    }
}

TEST_F(ElementActions, CopiesLieOnTheirGridAndNormaliseToAnEndLevel) {
    rgn_t& line = AddLine(g_Map, {{37.001f, 55}, {37.1f, 55.1f}});
    EXPECT_FALSE(CanNormalizeObject(line));
    CopyElement(2, line, 0);
    EXPECT_NEAR(std::remainder(line.elements[1].points[0].x, 360.0 / (1 << 16)), 0, 1e-5);
    EXPECT_FALSE(NormalizeObject(line)) << "nothing on level 1";
    CopyElement(1, line, 0);
    CopyElement(1, line, 0);
    EXPECT_FALSE(NormalizeObject(line)) << "two on level 1";
    EXPECT_EQ(g_TestHost.boxes.size(), 2u);

    UndoLastAction();
    EXPECT_TRUE(CanNormalizeObject(line) && NormalizeObject(line));
    EXPECT_EQ(line.CountElements(), 1);
    EXPECT_EQ(line.end_level, 2);
}

TEST_F(ElementActions, TheLastElementIsNotExtractedAndTakesItsObjectAlong) {
    rgn_t& point = AddPoint(g_Map, {37, 55});
    ExtractElement(point, 0);
    UndoLastAction();
    RedoLastAction();
    EXPECT_EQ(g_Map.last_created, &point);
    EXPECT_EQ(point.CountOrigins(), 1);

    DeleteElement(point, 0);
    EXPECT_TRUE(point.IsDeleted());
    EXPECT_EQ(g_Map.objects[kPoint].dropped, 1);
}
