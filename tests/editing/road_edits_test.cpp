// The edits of points, elements and nodes on the roads of the sample town, whose one restriction forbids the turn from
// the main street into the garden street at node 2.
#include <gtest/gtest.h>

#include "editing/element_actions.h"
#include "editing/generalize.h"
#include "editing/mapops/merge_objects.h"
#include "editing/node_actions.h"
#include "editing/point_actions.h"
#include "support/built_maps.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

std::string Saved() {
    map_t copy;
    copy.CopyFrom(g_Map);
    return SavedSections(copy);
}

// The node's id for each point, or "-".
std::string Nodes(const rgn_t& road, int element = 0) {
    std::string text;
    for (size_t i = 0; i < road.elements[element].points.size(); ++i) {
        const rg_node_t* node = road.GetNodeRef(element, i);
        text += node ? std::to_string(node->id) : "-";
    }
    return text;
}

class RoadEdits : public testing::Test {
protected:
    RoadEdits() { g_Map = LoadSampleMap("map/town.mp"); }

    static rgn_t& Main() { return ObjectLabelled(g_Map, "Главная улица"); }
    static rgn_t& Garden() { return ObjectLabelled(g_Map, "Садовая улица"); }
    static rgn_t& Stream() { return ObjectLabelled(g_Map, "Ручей"); }
    static point_t PointOf(const rgn_t& line, int index) { return line.elements[0].points[index]; }
};

}  // namespace

TEST_F(RoadEdits, SharedNodeMovesAllRoadsOfItsLevelInOneStep) {
    const point_t from = PointOf(Main(), 2);
    const point_t to = {37.65f, 55.735f};
    Stream().elements[0].level = 1;
    SetPointRGNode(Stream(), 0, 0, Main().GetNodeRef(0, 2));
    ClearUndoRedo();

    MovePoint(Main(), 0, 2, to);
    EXPECT_EQ(PointOf(Main(), 2), to);
    EXPECT_EQ(PointOf(Garden(), 2), to);
    EXPECT_NE(PointOf(Stream(), 0), to);
    ASSERT_EQ(g_UndoList.size(), 1u);
    EXPECT_EQ(g_UndoList.back()->GetName(), "переместить узлы");
    UndoLastAction();
    EXPECT_EQ(PointOf(Main(), 2), from);
    EXPECT_EQ(PointOf(Garden(), 2), from);
}

TEST_F(RoadEdits, SplitHalvesShareANodeAndKeepTheRestriction) {
    const std::string before = Saved();
    const struct {
        int at;
        const char *first, *second, *restriction;
    } cases[] = {{1, "16", "62-3", "TraffPoints=6,2,5\nTraffRoads=4,2\n"},
                 {2, "1-2", "2-3", "TraffPoints=1,2,5\nTraffRoads=1,2\n"},
                 {3, "1-27", "73", "TraffPoints=1,2,5\nTraffRoads=1,2\n"}};
    for (const auto& [at, first, second, restriction] : cases) {
        ASSERT_TRUE(SplitPolyline(Main(), 0, at));
        EXPECT_EQ(Nodes(Main()), first);
        EXPECT_EQ(Nodes(*g_Map.last_created), second);
        EXPECT_PRED2(Contains, Saved(), restriction);
        UndoLastAction();
        EXPECT_EQ(Saved(), before);
    }
    EXPECT_FALSE(SplitPolyline(Main(), 0, 0));
    EXPECT_FALSE(SplitPolyline(Main(), 0, 4));

    SplitPolyline(Garden(), 0, 2);
    EXPECT_PRED2(Contains, Saved(), "TraffPoints=1,2,5\nTraffRoads=1,4\n");
}

TEST_F(RoadEdits, RestrictionSurvivesReversingAndExtracting) {
    ReversePoints(Main(), 0);
    ReversePoints(Garden(), 0);
    EXPECT_EQ(Nodes(Garden()), "52-4");
    EXPECT_PRED2(Contains, Saved(), "TraffPoints=1,2,5\nTraffRoads=1,2\n");

    CopyElement(1, Main(), 0);
    ExtractElement(Main(), 0);
    EXPECT_PRED2(Contains, Saved(), "TraffPoints=1,2,5\nTraffRoads=4,2\n");
    UndoLastAction();
    EXPECT_PRED2(Contains, Saved(), "TraffPoints=1,2,5\nTraffRoads=1,2\n");
}

TEST_F(RoadEdits, NodesStayWithTheirPoints) {
    AddPoint(Main(), 0, 0, {37.61f, 55.75f});
    EXPECT_EQ(Nodes(Main()), "1--2-3");
    DeletePoint(Main(), 0, 3);
    EXPECT_EQ(Nodes(Main()), "1---3");
    UndoLastAction();
    UndoLastAction();

    // Rounding makes one point of the second and the third.
    std::vector<point_t> points = Main().elements[0].points;
    points[1] = {points[2].x + 4e-6f, points[2].y};
    SetElementPoints(Main(), 0, points, Main().elements[0].node_refs);
    EXPECT_EQ(Nodes(Main()), "12-3");

    for (int i = 0; i < 2; ++i)
        ClosePolylineElement(Main(), 0);
    EXPECT_EQ(Nodes(Main()), "12-3-");
    EXPECT_EQ(PointOf(Main(), 4), PointOf(Main(), 0));
}

TEST_F(RoadEdits, ConnectingPullsNearPointsTogether) {
    const point_t place = PointOf(Main(), 1);
    MovePoint(Stream(), 0, 1, {place.x + 1e-4f, place.y});
    EXPECT_FALSE(CanConnectNodes(Main(), 0, 1));
    MovePoint(Stream(), 0, 1, {place.x + 1e-5f, place.y});
    ASSERT_TRUE(CanConnectNodes(Main(), 0, 1));
    EXPECT_FALSE(CanDisconnectNodes(Main(), 0, 1));

    ClearUndoRedo();
    ASSERT_FALSE(Stream().extra);
    ConnectNodes(Main(), 0, 1);
    EXPECT_EQ(g_UndoList.size(), 1u);
    EXPECT_EQ(Nodes(Main()), "162-3");
    EXPECT_EQ(Stream().GetNodeRef(0, 1), Main().GetNodeRef(0, 1));
    EXPECT_EQ(PointOf(Stream(), 1), place);
    EXPECT_FALSE(CanConnectNodes(Main(), 0, 1));
    // The line that became a road has the record in which a save keeps its id: the save need not make it.
    EXPECT_TRUE(Stream().extra);
    UndoLastAction();
    EXPECT_TRUE(Stream().elements[0].node_refs.empty());
    EXPECT_FALSE(Stream().extra);
    RedoLastAction();
    EXPECT_TRUE(Stream().extra && Stream().HasRGNodes());
    UndoLastAction();

    ASSERT_TRUE(CanDisconnectNodes(Main(), 0, 2));
    DisconnectNodes(Main(), 0, 2);
    EXPECT_EQ(Nodes(Main()), "1---3");
    EXPECT_EQ(Nodes(Garden()), "4--5");
}

TEST_F(RoadEdits, GeneralisingKeepsEveryNode) {
    g_Map = MapWithLevels();
    const std::vector<point_t> straight = {{37, 55}, {37.1f, 55}, {37.2f, 55}, {37.3f, 55}, {37.4f, 55}};
    const std::vector<point_t> sliver = {{37, 55}, {37.1f, 55.000004f}, {37.2f, 55}};
    AddRoad(g_Map, straight, {nullptr, nullptr, &g_Map.AddRGNode(7), nullptr, nullptr});
    AddLine(g_Map, straight);
    AddPolygon(g_Map, sliver);
    AddPolygon(g_Map, sliver).elements.push_back({.points = {{37, 56}, {37.1f, 56}, {37.2f, 56}, {37.2f, 56.1f}}});
    const std::vector<rgn_t*> objects = LiveObjects(g_Map);
    for (rgn_t* object : objects)
        object->Refresh(g_Map, false);

    GeneralizeObject(*objects[2], 0);
    EXPECT_FALSE(CanUndo()) << "a ring of two points would be lost at the next load";
    GeneralizeObject(*objects[0], 0);
    EXPECT_EQ(Nodes(*objects[0]), "-7-");
    UndoLastAction();

    GeneralizeAllObjects();
    EXPECT_EQ(g_TestHost.boxes,
              std::vector<std::string>{"The number of deleted\n  points = 8\n  elements = 2\n  objects = 1."});
    const std::vector<rgn_t*> left = LiveObjects(g_Map);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(Nodes(*left[0]), "-7-");
    EXPECT_EQ(Nodes(*left[1]), "--");
    EXPECT_GT(left[2]->bbox.y0, 55.9f);
}

// A restriction over a via road names three roads and two nodes: each edit of any of them keeps the way it bans.
TEST(ViaRoadEdits, ReversingAndMergingKeepTheWayThatIsBanned) {
    const struct {
        const char* name;
        std::vector<const char*> roads;
        void (*edit)();
        const char* via_turn;
    } cases[] = {
        {"reverse the road from", {"West"}, ReverseSelectedPolylines, "709,701,702,703 81,8,80"},
        {"reverse the via road", {"Link"}, ReverseSelectedPolylines, "709,701,702,703 81,8,80"},
        {"reverse the road to", {"North"}, ReverseSelectedPolylines, "709,701,702,703 81,8,80"},
        {"reverse all three", {"West", "Link", "North"}, ReverseSelectedPolylines, "709,701,702,703 81,8,80"},
        {"merge the road from and the via road", {"West", "Link"}, MergeSelectedPolylines, "709,701,702,703 81,81,80"},
        {"merge the via road and the road to", {"Link", "North"}, MergeSelectedPolylines, "709,701,702,703 81,8,8"},
    };
    for (const auto& [name, roads, edit, via_turn] : cases) {
        SCOPED_TRACE(name);
        ClearUndoRedo();
        g_Map = LoadSampleMap("map/via_roads.mp");
        const std::string before = Saved();
        g_Selection.clear();
        for (const char* road : roads)
            g_Selection.push_back({&ObjectLabelled(g_Map, road)});
        edit();
        const std::vector<std::string> turns = TurnsOf(Saved());
        EXPECT_PRED2(Contains, testing::PrintToString(turns), std::string(via_turn) + " RestrParam=0,0,0,0,0,0,0,1");
        EXPECT_EQ(turns.size(), 3u);
        UndoLastAction();
        EXPECT_EQ(Saved(), before);
    }
}
