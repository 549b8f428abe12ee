#include "editing/mapops/cut_map.h"

#include <set>

#include "core/out_of_memory.h"
#include "mapops_test.h"
#include "support/allocation_budget.h"

namespace {

using CutMap = CMapOperationTest;

std::vector<rgn_element_t> LiveElements(const rgn_t& object) {
    std::vector<rgn_element_t> elements;
    std::ranges::copy_if(object.elements, std::back_inserter(elements), std::not_fn(&rgn_element_t::deleted));
    return elements;
}

// Whether the elements' nodes lead from one node to the other.
bool IsConnected(const rgn_t& road, uint32_t from, uint32_t to) {
    std::set<uint32_t> reached = {from};
    const std::vector<rgn_element_t> elements = LiveElements(road);
    for (size_t round = 0; round < elements.size(); ++round) {
        for (const rgn_element_t& element : elements) {
            if (!std::ranges::any_of(element.node_refs, [&](auto* node) { return node && reached.contains(node->id); }))
                continue;
            for (const rg_node_t* node : element.node_refs)
                reached.insert(node ? node->id : from);
        }
    }
    return reached.contains(to);
}

TEST_F(CutMap, TrimLeavesNothingOutsideAndGivesCutRoadsExternalNodes) {
    g_Map = LoadSampleMap("map/town.mp");
    const size_t before = LiveObjects(g_Map).size();
    TrimMap({30, 50, 40, 60}, false);
    EXPECT_EQ(LiveObjects(g_Map).size(), before);

    const rect_t rect{37.61f, 55.725f, 37.665f, 55.755f};
    TrimMap(rect, false);
    EXPECT_LT(LiveObjects(g_Map).size(), before);
    EXPECT_TRUE(rect.ContainsRect(g_Map.bbox));
    for (const rgn_t* object : LiveObjects(g_Map)) {
        EXPECT_GT(object->CountElements() + object->CountOrigins(), 0);
        for (const rgn_element_t& element : LiveElements(*object))
            EXPECT_TRUE(rect.ContainsRect(BoundsOf(element.points)));
    }
    const rgn_element_t& road = *TownRoad(1).FindElement(0);
    EXPECT_EQ(road.points.front().x, rect.x0);
    EXPECT_TRUE(road.node_refs.front()->external && road.node_refs.back()->external);
    EXPECT_NE(SavedTurn(), "");
}

TEST_F(CutMap, TrimCutsRingsApartAndDeletesWhatIsLeftWithNothing) {
    AddPolygon(g_Map, {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 1);
    AddLine(g_Map, {{-2, 5}, {-2, 0}, {5, 0}});  // Only its box meets the rectangle.
    AddPoint(g_Map, {9, 9}).origins.push_back({.point = {1, 3}, .level = 2});
    AddLine(g_Map, {{3, 3}, {8, 8}}).SetFlag(kRgnGpsItem);
    RefreshAll();
    const rect_t rect{-1, 2, 4, 4};
    TrimMap(rect, false);
    EXPECT_EQ(Levels(), (texts_t{"1 1", "2", "0"}));
    EXPECT_EQ(LiveObjects(g_Map)[0]->area, 2);
    EXPECT_EQ(g_Map.bbox, (rect_t{0, 2, 8, 8}));

    UndoLastAction();
    TrimMap(rect, true);
    EXPECT_EQ(Levels(), (texts_t{"1", "0", "0", "0"}));
}

TEST_F(CutMap, SliceKeepsAreasAndLeavesEachPieceInOneCell) {
    AddLine(g_Map, {{0.01f, 0.01f}, {0.13f, 0.01f}}, 1);
    AddPolygon(g_Map, Square({-0.03f, -0.03f}, 0.1f))
        .elements.push_back({.points = Square({0.01f, 0.01f}, 0.05f), .hole = true});
    AddPolygon(g_Map, Square({0.039998f, 0.039998f}, 0.000004f));  // All its pieces are slivers.
    AddPoint(g_Map, {0.04f, 0.04f});
    RefreshAll();
    SliceMap(0, 0.04f, 0, 0.04f);

    const std::vector<rgn_t*> objects = LiveObjects(g_Map);
    ASSERT_EQ(objects.size(), 3u);
    std::vector<float> starts;
    for (const rgn_element_t& piece : LiveElements(*objects[0]))
        starts.push_back(piece.points.front().x);
    EXPECT_EQ(starts, (std::vector{0.01f, 0.04f, 0.08f, 3 * 0.04f}));
    EXPECT_EQ(Levels()[0], "1 1 1 1");
    EXPECT_EQ(objects[1]->CountElements(), 9 + 4);
    EXPECT_NEAR(objects[1]->area, 0.0075, 1e-8);
    for (const rgn_element_t& piece : LiveElements(*objects[1]))
        EXPECT_LE(std::max(piece.bbox.Width(), piece.bbox.Height()), 0.04f);
}

// What it names is weighed before the cutting begins, and not the small block that failed last.
TEST_F(CutMap, ASliceThatRunsOutNamesWhatItsPiecesTake) {
    // No backup: all that the slice takes stays in the map.
    g_TestHost.free_memory = 0;
    const auto slice = [](uint64_t room_size) {
        g_Map = LoadSampleMap("map/town.mp");
        const allocation_room_t room(room_size);
        SliceMap(0, 0.002f, 0, 0.002f);
        return room.Used();
    };
    const uint64_t taken = slice(UINT32_MAX);
    double named = 0;
    try {
        slice(taken / 2);
    } catch (const COutOfMemory& error) {
        named = error.RequestedMegabytes() * (1 << 20);
    }
    EXPECT_GT(named, 0.5 * static_cast<double>(taken));
    EXPECT_LT(named, 2.0 * static_cast<double>(taken));
}

// What of the live elements follows itself: a node, which a compiler calls broken routing, or a point.
std::string RepeatedNodes(const rgn_t& road) {
    std::string repeats;
    for (const rgn_element_t& element : LiveElements(road)) {
        const rg_node_t* last = nullptr;
        for (size_t i = 0; i < element.node_refs.size(); ++i) {
            const rg_node_t* node = element.node_refs[i];
            if (node && node == last)
                repeats += "node " + std::to_string(node->id) + " follows itself; ";
            if (i > 0 && element.points[i] == element.points[i - 1])
                repeats += "a point follows itself; ";
            last = node ? node : last;
        }
    }
    return repeats;
}

TEST_F(CutMap, ASlicedRoadStaysConnected) {
    const points_t roads[] = {
        {{150.01f, 55.01f}, {150.93f, 55.77f}, {150.02f, 55.9f}},    // Where a float is coarser than the tolerance.
        {{0.1f, 0.1f}, {0.25f, 0.1f}, {0.4f, 0.2f}},                 // A vertex on the border.
        {{0.1f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.2f}, {0.4f, 0.2f}},  // A stretch along it.
        {{0.1f, 60.1f}, {0.250015f, 60.1f}},                         // An end just beyond it.
    };
    for (const points_t& points : roads) {
        rg_node_refs_t nodes(points.size());
        nodes.front() = &g_Map.CreateRGNode();
        nodes.back() = &g_Map.CreateRGNode();
        AddRoad(g_Map, points, nodes);
    }
    RefreshAll();
    SliceMap(0, 0.25f, 0, 0.25f);
    for (uint32_t first_node = 1; const rgn_t* road : LiveObjects(g_Map)) {
        EXPECT_GE(road->CountElements(), 2);
        EXPECT_TRUE(IsConnected(*road, first_node, first_node + 1)) << first_node;
        EXPECT_EQ(RepeatedNodes(*road), "") << first_node;
        first_node += 2;
    }
    EXPECT_EQ(std::ranges::count(g_Map.rg_nodes, true, &rg_node_t::external), 0);
}

// The sample's vertices, and its nodes, lie on every border of these grids: the pieces meet there once.
TEST_F(CutMap, ABorderThroughAVertexRepeatsNoNode) {
    for (const float cell : {0.001f, 0.0005f}) {
        g_Map = LoadSampleMap("map/junctions.mp");
        SliceMap(0, cell, 0, cell);
        for (const rgn_t* road : LiveObjects(g_Map)) {
            if (road->kind == kPolyline) {
                EXPECT_EQ(RepeatedNodes(*road), "") << road->label.View() << " " << cell;
            }
        }
    }
}

TEST_F(CutMap, TheSlicedTownIsStillRoutableAfterASave) {
    g_Map = LoadSampleMap("map/town.mp");
    SliceMap(0, 0.007f, 0, 0.007f);
    map_t reloaded = MapFromText(SaveToText(g_Map));
    g_Map.Swap(reloaded);
    EXPECT_GT(TownRoad(1).CountElements(), 10);
    EXPECT_TRUE(IsConnected(TownRoad(1), 1, 3));
    EXPECT_TRUE(IsConnected(TownRoad(2), 4, 5));
    EXPECT_NE(SavedTurn(), "");
}

}  // namespace
