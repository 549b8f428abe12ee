#include "core/rgn.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/types/type_set.h"
#include "support/built_maps.h"

TEST(Rgn, RefreshDerivesBoxesAndMeasuresFromLiveElements) {
    map_t map = MapWithLevels();
    rgn_t& lake = AddPolygon(map, Square({0, 0}, 4));
    lake.label = "Lake";
    lake.elements.push_back({.points = Square({1, 1}, 1), .hole = true});
    lake.elements.push_back({.points = Square({50, 50}, 9), .deleted = true});
    lake.Refresh(map, false);
    EXPECT_EQ(lake.area, 15);
    EXPECT_EQ(lake.extent, 32);
    EXPECT_EQ(lake.bbox, (rect_t{0, 0, 4, 4}));
    EXPECT_TRUE(lake.HasFlag(kRgnLabelPlaced));

    rgn_t& line = AddLine(map, {{-1, 0}, {-1, 3}});
    line.elements[0].hole = true;
    line.Refresh(map, false);
    EXPECT_FALSE(line.elements[0].hole);
    EXPECT_FLOAT_EQ(line.elements[0].measure, 3);
    EXPECT_EQ(map.bbox, (rect_t{-1, 0, 4, 4}));
    EXPECT_EQ(map.max_points, 4u);
}

TEST(Rgn, RefreshMovesAPolygonBehindAllThatAreAsLarge) {
    const struct {
        int changed;
        float side;
        const char* order;
    } cases[] = {{3, 5, "dabc"}, {3, 3, "abdc"}, {0, 2, "bcad"}, {0, 0.5f, "bcda"}, {1, 2, "abcd"}};
    for (const auto& [changed, side, order] : cases) {
        map_t map = MapWithLevels();
        for (int i = 0; i < 4; ++i) {
            rgn_t& polygon = AddPolygon(map, Square({0, 0}, static_cast<float>(4 - i)));
            polygon.comment = std::string(1, static_cast<char>('a' + i));
            polygon.Refresh(map, true);
        }
        rgn_t& polygon = *std::next(map.objects[kPolygon].begin(), changed);
        polygon.elements[0].points = Square({0, 0}, side);
        polygon.Refresh(map, true);

        std::string names;
        for (const rgn_t& each : map.objects[kPolygon])
            names += each.comment;
        EXPECT_EQ(names, order);
    }
}

TEST(Rgn, HolesFollowTheRingAroundThem) {
    map_t map = MapWithLevels();
    rgn_t& polygon = AddPolygon(map, {});
    polygon.elements = {
        {.points = {{10, 1}, {12, 1}, {12, 2}}, .hole = true, .source_pos = 1},  // Starts on the boundary of 5.
        {.points = {{0, 0}, {4, 0}, {4, 4}}, .hole = true, .source_pos = 2},     // Lies on the boundary of 3.
        {.points = Square({0, 0}, 4), .source_pos = 3},
        {.points = Square({0, 0}, 9), .deleted = true, .source_pos = 4},
        {.points = Square({10, 0}, 4), .source_pos = 5},
        {.points = Square({1, 1}, 1), .level = 1, .hole = true, .source_pos = 6},
        {.points = Square({1, 1}, 1), .hole = true, .source_pos = 7},
    };
    polygon.Refresh(map, false);
    polygon.OrderHoles();

    std::vector<int> order;
    for (const rgn_element_t& ring : polygon.elements)
        order.push_back(ring.source_pos);
    EXPECT_EQ(order, (std::vector{3, 7, 5, 1, 2, 6}));
}

TEST(Rgn, FindsNeighbouringNodesAndTheirOrder) {
    map_t map = MapWithLevels();
    rg_node_t* a = &map.CreateRGNode();
    rg_node_t* b = &map.CreateRGNode();
    rg_node_t* elsewhere = &map.CreateRGNode();
    const rgn_t& road = AddRoad(map, Square({0, 0}, 1), {a, nullptr, b, nullptr});
    EXPECT_EQ(road.NeighbourNode(a, true), b);
    EXPECT_EQ(road.NeighbourNode(b, false), a);
    EXPECT_EQ(road.NeighbourNode(a, false), nullptr);
    EXPECT_EQ(road.NeighbourNode(b, true), nullptr);
    EXPECT_EQ(road.NeighbourNode(elsewhere, false), nullptr);
    EXPECT_EQ(road.FindPass(b, a, false), 0u);
    EXPECT_EQ(road.FindPass(b, a, true), std::nullopt);
    EXPECT_FALSE(road.GetNodeOrder(a, elsewhere, true).has_value());
    EXPECT_EQ(road.GetNodeRef(0, 4), nullptr);
}

// A roundabout drawn as one closed line passes its first node twice: once from it, once back to it.
TEST(Rgn, APassOfARoadThatMeetsItselfIsFoundByItsNeighbour) {
    map_t map = MapWithLevels();
    rg_node_t* n[4] = {&map.CreateRGNode(), &map.CreateRGNode(), &map.CreateRGNode(), &map.CreateRGNode()};
    const rgn_t& ring = AddRoad(map, {{0, 0}, {1, 1}, {2, 0}, {0, 0}}, {n[0], n[1], n[2], n[0]});
    EXPECT_EQ(ring.NeighbourNode(n[0], false), n[2]);
    EXPECT_EQ(ring.NeighbourNode(n[0], true, 1), n[1]);
    const struct {
        rg_node_t* neighbour;
        bool neighbour_first;
        std::optional<bool> found_first;
    } cases[] = {{n[2], true, true}, {n[2], false, true}, {n[1], true, false}, {n[3], true, std::nullopt}};
    for (const auto& [neighbour, neighbour_first, found_first] : cases) {
        const auto order = ring.GetNodeOrder(n[0], neighbour, neighbour_first);
        EXPECT_EQ(order ? std::optional(order->neighbour_first) : std::nullopt, found_first) << neighbour->id;
        EXPECT_TRUE(!order || order->place == 0) << neighbour->id;
    }
}

TEST(Rgn, NodesStayWithTheirPointsWhenRepeatsAreRemoved) {
    rg_node_t a, b, c, d;
    rgn_element_t line{.points = {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 2}}, .node_refs = {nullptr, &a, &b, &c, &d}};
    line.RemoveRepeatedPoints();
    EXPECT_EQ(line.points, (std::vector<point_t>{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(line.node_refs, (rg_node_refs_t{&a, &b, &d}));
}

TEST(Rgn, ATrackHasTheDocumentsGenericTypeAndItsOwnKind) {
    g_Map = MapWithLevels();
    rgn_t& track = AddLine(g_Map, {});
    track.SetFlag(kRgnGpsItem);
    EXPECT_EQ(track.GetType(), &g_GarminTypeSet.Generic());
    EXPECT_TRUE(track.IsPolyline() && !track.IsPoint());
    EXPECT_FALSE(g_Map.NewRgn(kPoint).IsPoint());
}
