#include "geometry/clipper.h"

#include <gtest/gtest.h>

#include "geometry/polygon_sets.h"
#include "geometry/predicates.h"
#include "support/built_maps.h"
#include "support/random_rings.h"

namespace {

using points_t = std::vector<point_t>;

polygon_set_t Polygon(std::vector<points_t> rings) {
    polygon_set_t polygon;
    for (points_t& ring : rings)
        polygon.push_back({std::move(ring)});
    return polygon;
}

polygon_set_t Combine(const polygon_set_t& subject, bool_op_t op, const polygon_set_t& clip) {
    return BooleanOperation(op, subject, {&clip, 1});
}

// Signed: negative for a hole.
std::vector<float> Areas(const polygon_set_t& polygon) {
    std::vector<float> areas;
    for (const contour_t& ring : polygon)
        areas.push_back(ring.hole ? -PolygonArea(ring.points) : PolygonArea(ring.points));
    return areas;
}

bool Covers(const polygon_set_t& polygon, point_t point) {
    bool inside = false;
    for (const contour_t& ring : polygon)
        inside ^= PointInPolygon(ring.points, point) == kInside;
    return inside;
}

bool IsNearEdge(const polygon_set_t& polygon, point_t point, float tolerance) {
    return std::ranges::any_of(polygon, [&](const contour_t& ring) {
        return FindSegmentNear(ring.points, point, tolerance, 1, true).has_value();
    });
}

// Samples the square that holds both polygons.
testing::AssertionResult AgreesWithSampling(const polygon_set_t& a, const polygon_set_t& b, point_t corner, float side,
                                            random_rings_t& random) {
    const polygon_set_t results[] = {Combine(a, boDifference, b), Combine(a, boIntersection, b), Combine(a, boXor, b),
                                     Combine(a, boUnion, b)};
    for (int sample = 0; sample < 60; ++sample) {
        const point_t point{corner.x + random.Between(0, side), corner.y + random.Between(0, side)};
        if (IsNearEdge(a, point, side / 1000) || IsNearEdge(b, point, side / 1000))
            continue;
        const bool in_a = Covers(a, point);
        const bool in_b = Covers(b, point);
        const bool expected[] = {in_a && !in_b, in_a && in_b, in_a != in_b, in_a || in_b};
        for (const bool_op_t op : {boDifference, boIntersection, boXor, boUnion}) {
            if (Covers(results[op], point) != expected[op])
                return testing::AssertionFailure() << "operation " << op << " at " << point.x << ", " << point.y;
        }
    }
    return testing::AssertionSuccess();
}

TEST(Clipper, GivesRingsOfTheRightAreasAndKinds) {
    const points_t unit = Square({0, 0}, 1);
    const points_t shifted = Square({0.5, 0.5}, 1);
    const struct {
        const char* name;
        std::vector<points_t> subject;
        bool_op_t op;
        std::vector<points_t> clip;
        std::vector<float> areas;
    } cases[] = {
        {"nothing taken", {unit}, boDifference, {}, {1}},
        {"nothing shared", {unit}, boIntersection, {}, {}},
        {"far apart", {unit}, boIntersection, {Square({5, 5}, 1)}, {}},
        {"no subject", {}, boXor, {unit}, {1}},
        {"same, union", {unit}, boUnion, {unit}, {1}},
        {"same, intersection", {unit}, boIntersection, {unit}, {1}},
        {"same, difference", {unit}, boDifference, {unit}, {}},
        {"same, xor", {unit}, boXor, {unit}, {}},
        {"a ring twice", {unit, unit}, boUnion, {}, {}},
        {"shared side, union", {unit}, boUnion, {Square({1, 0}, 1)}, {2}},
        {"shared side, intersection", {unit}, boIntersection, {Square({0, 1}, 1)}, {}},
        {"nested", {Square({-1, -1}, 3), unit}, boUnion, {}, {-1, 9}},
        {"figure eight", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, boUnion, {}, {2}},
        {"flat", {{{0, 1}, {1, 1}, {2, 1}}, {}}, boUnion, {}, {}},
        {"overlap, intersection", {unit}, boIntersection, {shifted}, {0.25}},
        {"overlap, xor", {unit}, boXor, {shifted}, {0.75, 0.75}},
    };
    for (const auto& [name, subject, op, clip, areas] : cases) {
        const polygon_set_t result = Combine(Polygon(subject), op, Polygon(clip));
        EXPECT_EQ(Areas(result), areas) << name;
        for (const contour_t& ring : result)
            EXPECT_NE(IsClockwise(ring.points), ring.hole) << name;
    }
    EXPECT_EQ(Combine(Polygon({unit}), boUnion, {}).at(0).points, (points_t{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
}

TEST(Clipper, AppliesTheOperandsInTurn) {
    const polygon_set_t bites[] = {Polygon({Square({0, 0}, 1)}), Polygon({Square({3, 3}, 2)})};
    EXPECT_EQ(Areas(BooleanOperation(boDifference, Polygon({Square({0, 0}, 4)}), bites)), std::vector<float>{14});
}

TEST(Clipper, SurvivesThreeEdgesThroughOnePoint) {
    random_rings_t random(1);
    const polygon_set_t subject = Polygon({{{0, 1}, {4, 1}, {2, 5}}, {{5, 3}, {4, 3}, {3, 0}}});
    for (int round = 0; round < 10; ++round)
        EXPECT_TRUE(AgreesWithSampling(subject, Polygon({{{0, 3}, {6, 1}, {3, 2}}}), {0, 0}, 6, random));
}

TEST(Clipper, AgreesWithEvenOddSamplingOnScribbles) {
    const struct {
        int steps;
        float step_size;
        point_t corner;
    } grids[] = {{3, 1, {}}, {6, 1, {}}, {12, 1, {-6, -6}}, {6, 0.1f, {37, 55}}, {1 << 20, 1e-6f, {}}};
    for (const auto& [steps, step_size, corner] : grids) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            random_rings_t random(seed);
            polygon_set_t polygons[2];
            for (polygon_set_t& polygon : polygons) {
                for (int rings = 1 + random.Below(3); rings > 0; --rings)
                    polygon.push_back({random.Scribble(steps, step_size, corner)});
            }
            EXPECT_TRUE(AgreesWithSampling(polygons[0], polygons[1], corner, step_size * steps, random))
                << steps << " steps, seed " << seed;
        }
    }
}

}  // namespace
