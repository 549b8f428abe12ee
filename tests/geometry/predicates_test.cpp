#include "geometry/predicates.h"

#include <gtest/gtest.h>

#include "core/routing.h"
#include "geometry/node_points.h"

namespace {

using points_t = std::vector<point_t>;

const points_t kSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

points_t Reversed(const points_t& points) {
    return {points.rbegin(), points.rend()};
}

TEST(Predicates, MeasuresRingsAndLines) {
    EXPECT_EQ(PolygonArea(kSquare), 1);
    EXPECT_EQ(PolygonArea(Reversed(kSquare)), 1);
    EXPECT_EQ(PolygonArea(points_t{{0, 0}, {1, 1}}), 0);

    // The first point's latitude scales the last segment too.
    const points_t line = {{0, 60}, {1, 60}, {1, 0}, {5, 0}};
    EXPECT_FLOAT_EQ(PolylineLength(line), 62.5f);
    EXPECT_FLOAT_EQ(PolylineLengthRange(line, 2, 99), 2);
    EXPECT_EQ(PolylineLength({}), 0);
}

TEST(Predicates, KnowsTheOrientationEvenOfASliver) {
    // Summed in single precision, the sliver's area is lost among its edges' terms.
    const points_t sliver = {{37, 55}, {37.25f, std::nextafter(55.25f, 90.f)}, {37.5f, 55.5f}};
    for (const points_t& ring : {kSquare, sliver}) {
        EXPECT_TRUE(IsClockwise(ring));
        EXPECT_FALSE(IsClockwise(Reversed(ring)));
    }
    EXPECT_FALSE(IsClockwise({}));
}

TEST(Predicates, PlacesAPointWhereverTheRingStarts) {
    // A spike and a flat tooth hang down to y = 2, and the west side has a corner there.
    points_t ring = {{0, 0}, {-1, 2}, {0, 4}, {1, 4}, {2, 2}, {3, 4}, {4, 4}, {4, 2}, {6, 2}, {6, 4}, {8, 4}, {8, 0}};
    const std::pair<point_t, containment_t> cases[] = {
        {{-2, 2}, kOutside},     {{-1, 2}, kOnBoundary}, {{1, 2}, kInside},  {{2, 2}, kOnBoundary}, {{3, 2}, kInside},
        {{5, 2}, kOnBoundary},   {{7, 2}, kInside},      {{9, 2}, kOutside}, {{8, 1}, kOnBoundary}, {{5, 3}, kOutside},
        {{1.5, 3}, kOnBoundary}, {{2, 4}, kOutside},     {{9, 0}, kOutside}, {{8, 4}, kOnBoundary}};
    for (size_t start = 0; start < ring.size(); ++start) {
        for (const auto& [point, expected] : cases) {
            EXPECT_EQ(PointInPolygon(ring, point), expected) << point.x << ' ' << point.y;
            EXPECT_EQ(PointInPolygon(Reversed(ring), point), expected) << point.x << ' ' << point.y;
        }
        std::rotate(ring.begin(), ring.begin() + 1, ring.end());
    }
    EXPECT_EQ(PointInPolygon({}, {}), kOutside);
}

TEST(Predicates, FindsTheSegmentNearAPoint) {
    const points_t line = {{0, 0}, {0, 0}, {8, 0}, {8, 8}};
    const struct {
        point_t point;
        bool closed;
        std::optional<size_t> segment;
        point_t nearest;
    } cases[] = {{{4, 0.5f}, false, 1, {4, 0}},
                 {{4, 1}, false},
                 {{-1.5f, 0}, false, 1, {0, 0}},
                 {{6.5f, 0}, false, 1, {8, 0}},
                 {{10.5f, 4}, false},
                 {{9.5f, 4}, false, 2, {8, 4}},
                 {{4, 4}, false},
                 {{4, 4}, true, 3, {4, 4}}};
    for (const auto& [point, closed, segment, nearest] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << ' ' << point.y);
        const auto hit = FindSegmentNear(line, point, 1, 0.5f, closed);
        ASSERT_EQ(hit.has_value(), segment.has_value());
        if (hit) {
            EXPECT_EQ(hit->segment, segment);
            EXPECT_TRUE(PointsNear(hit->nearest, nearest, 1e-5f, 1));
        }
    }
    EXPECT_EQ(FindSegmentNearInRange(line, 2, 4, {8, 0}, 1, 1, false).value().segment, 2u);
    EXPECT_FALSE(FindSegmentNearInRange(line, 0, 3, {8, 4}, 1, 1, false));
    EXPECT_EQ(FindRectSideNear({0, 0, 8, 8}, {4, 8.5f}, 1, 1), rect_side_t::kNorth);
    EXPECT_EQ(FindPointNear(line, {10, 1}, 1, 0.5f), 2u);
    EXPECT_FALSE(FindPointNear(line, {10, 1}, 1, 1));
}

TEST(Predicates, TouchesARectangleWithAVertexOrASegment) {
    const rect_t rect = {0, 0, 2, 2};
    EXPECT_TRUE(PolylineTouchesRect(rect, points_t{{-1, 1}, {3, 1}}, false));
    EXPECT_TRUE(PolylineTouchesRect(rect, points_t{{1, -1}, {1, 3}}, false));
    EXPECT_TRUE(PolylineTouchesRect(rect, points_t{{1, 1}, {1, 1.5f}}, false));
    EXPECT_FALSE(PolylineTouchesRect(rect, points_t{{1, 4}, {4, 1}}, false));
    EXPECT_FALSE(PolylineTouchesRect(rect, points_t{{1, 1}}, false));
    const points_t around = {{-1, 1}, {1, 9}, {3, 1}};
    EXPECT_FALSE(PolylineTouchesRect(rect, around, false));
    EXPECT_TRUE(PolylineTouchesRect(rect, around, true));
}

TEST(Predicates, OnlyAProperCrossingCounts) {
    EXPECT_TRUE(SegmentsCross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {2, 2}, {1, 1}, {2, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {2, 2}, {1, 1}, {3, 3}));
    const points_t from_below = {{9, -1}, {0.5f, -1}, {0.5f, 0.5f}};
    EXPECT_FALSE(PolylinesCross(from_below, kSquare, false));
    EXPECT_EQ(PolylinesCross(from_below, kSquare, true), (std::pair<size_t, size_t>(1, 3)));
    EXPECT_TRUE(SegmentCrossesPolyline(from_below[1], from_below[2], kSquare, true));
}

TEST(NodePoints, KeepTheirNodesWhenDuplicatesGo) {
    rg_node_t a, b;
    const counted_array<rg_node_t*> short_slots = {nullptr, &a, &b};
    auto points = PointsToNodePoints(points_t{{1, 1}, {1, 1}, {2, 2}, {1, 1}}, short_slots);
    RemoveDuplicateNodePoints(points);
    EXPECT_EQ(NodePointsToPoints(points), (points_t{{1, 1}, {2, 2}, {1, 1}}));
    EXPECT_EQ(NodePointsToSlots(points), (counted_array<rg_node_t*>{&a, &b, nullptr}));
}

}  // namespace
