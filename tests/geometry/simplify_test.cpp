#include "geometry/simplify.h"

#include <gtest/gtest.h>

namespace {

using points_t = std::vector<point_t>;

TEST(Simplify, DropsWhatIsStrictlyWithinTheTolerance) {
    const struct {
        const char* what;
        points_t points;
        float tolerance, x_scale;
        std::vector<size_t> kept;
    } cases[] = {
        {"empty", {}, 1, 1, {}},
        {"straight", {{0, 0}, {1, 1}, {2, 2}}, 0.01f, 1, {0, 2}},
        {"at the tolerance", {{0, 0}, {2, 1}, {4, 0}}, 1, 1, {0, 1, 2}},
        {"scaled", {{0, 0}, {1.5f, 2}, {0, 4}}, 1, 0.5f, {0, 2}},
        {"closed", {{0, 0}, {0.1f, 0}, {3, 0}, {0, 0.1f}, {0, 0}}, 1, 1, {0, 2, 4}},
        {"equally far", {{0, 0}, {4, 2}, {5, 2}, {9, 0}}, 1, 1, {0, 1, 3}},
        {"both halves", {{0, 0}, {1, 2}, {2, 4}, {3, 0}, {4, -4}, {5, -2}, {6, 0}}, 0.5f, 1, {0, 2, 4, 6}},
        {"no tolerance", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, 1, {0, 1, 2, 3}},
    };
    for (const auto& [what, original, tolerance, x_scale, kept] : cases) {
        points_t points = original, expected;
        for (const size_t index : kept)
            expected.push_back(original[index]);
        EXPECT_EQ(SimplifyPolyline(points, tolerance, x_scale), original.size() - kept.size()) << what;
        EXPECT_EQ(points, expected) << what;
    }
}

TEST(Simplify, LeavesThePointsOutsideTheRange) {
    points_t points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    EXPECT_EQ(SimplifyPolylineRange(points, 1, 4, 1, 1), 2u);
    EXPECT_EQ(points, (points_t{{0, 0}, {1, 0}, {4, 0}, {5, 0}}));
}

}  // namespace
