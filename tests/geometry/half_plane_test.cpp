#include "geometry/half_plane.h"

#include <gtest/gtest.h>

#include "geometry/predicates.h"
#include "support/built_maps.h"
#include "support/random_rings.h"

namespace {

using points_t = std::vector<point_t>;
using rings_t = std::vector<points_t>;

rings_t KeptRings(point_t a, point_t b, const points_t& ring) {
    rings_t pieces;
    ClipPolygonByHalfPlane(a, b, ring, pieces);
    return pieces;
}

TEST(HalfPlane, CutsRingsIntoClockwisePieces) {
    const points_t u = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
    const points_t notched = {{0, 0}, {0, 4}, {2, 2}, {4, 4}, {4, 0}};
    const struct {
        points_t ring;
        point_t a, b;
        std::vector<float> areas;
    } cases[] = {
        {u, {10, 2}, {-5, 2}, {1, 1}},    {u, {-5, 2}, {10, 2}, {5}},       {u, {-5, 9}, {10, 9}, {7}},
        {u, {10, 9}, {-5, 9}, {}},        {u, {1, 1}, {1, 1}, {}},          {u, {-5, 1}, {10, 1}, {3}},
        {notched, {-5, 2}, {10, 2}, {8}}, {notched, {10, 2}, {-5, 2}, {4}}, {Square({0, 0}, 2), {-1, -1}, {5, 5}, {2}},
    };
    for (auto [ring, a, b, expected] : cases) {
        for (int direction = 0; direction < 2; ++direction, std::ranges::reverse(ring)) {
            std::vector<float> areas;
            for (const points_t& piece : KeptRings(a, b, ring)) {
                areas.push_back(PolygonArea(piece));
                EXPECT_TRUE(IsClockwise(piece));
                EXPECT_NE(piece.front(), piece.back());
            }
            EXPECT_EQ(areas, expected) << a.x << ", " << a.y;
        }
    }
}

TEST(HalfPlane, KeepsWhatASelfCrossingRingCovers) {
    for (unsigned seed = 0; seed < 300; ++seed) {
        random_rings_t random(seed);
        const points_t ring = random.Scribble(6, 1);
        const rings_t east = KeptRings({3, 0}, {3, 1}, ring);
        for (int sample = 0; sample < 20; ++sample) {
            const point_t point{random.Between(0, 6), random.Between(0, 6)};
            const auto holds = [&](const points_t& piece) { return PointInPolygon(piece, point) == kInside; };
            EXPECT_EQ(std::ranges::count_if(east, holds) % 2, point.x > 3 && holds(ring)) << seed;
        }
    }
}

TEST(HalfPlane, GivesBothHalvesOfARoadTheSameNodeAtEachCut) {
    map_t map;
    rg_node_t* own = &map.CreateRGNode();
    // It crosses x = 1 between two vertices, at a vertex with a node, and at one without.
    const std::vector<node_point_t> road = {{{0, 0}}, {{2, 2}}, {{1, 3}, own}, {{0, 4}}, {{1, 5}}, {{2, 6}}};
    shared_node_index_t nodes(map, road, false);
    node_pieces_t east, west;
    ClipPolylineByHalfPlane({1, 0}, {1, 1}, road, &nodes, east);
    ClipPolylineByHalfPlane({1, 1}, {1, 0}, road, &nodes, west);

    ASSERT_EQ(map.rg_nodes.size(), 3u);
    const node_point_t first{{1, 1}, &*std::next(map.rg_nodes.begin())};
    const node_point_t last{{1, 5}, &map.rg_nodes.back()};
    EXPECT_EQ(east, (node_pieces_t{{first, road[1], road[2]}, {last, road[5]}}));
    EXPECT_EQ(west, (node_pieces_t{{road[0], first}, {road[2], road[3], last}}));
}

}  // namespace
