#include <gtest/gtest.h>

#include <memory>

#include "geodesy/angle.h"
#include "geodesy/grids.h"

namespace {

// Each grid's origin, and places 16 to 22 degrees from the meridian where PROJ puts them on the grid. This runs in
// both builds: the comparison with PROJ itself runs only beside it.
TEST(Grids, TakeKnownPositionsToTheirPlaces) {
    const ellipsoid_t& wgs84 = GetEllipsoid(ellipsoid_id_t::kWgs84);
    const struct {
        std::shared_ptr<const CTransformationBase> grid;
        point_t on_grid;
        point_t expected;
    } cases[] = {
        {std::make_shared<CUTM_North>(wgs84, 31), {500000, 0}, {3, 0}},
        {std::make_shared<CUTM_South>(wgs84, 33), {500000, 10000000}, {15, 0}},
        {std::make_shared<CBritishNationalGrid>(), {400000, -100000}, {-2, 49}},
        {std::make_shared<CS42Grid>(7500000), {7500000, 0}, {39, 0}},
        {std::make_shared<CDHDNGrid>(3500000), {3500000, 5540279.54f}, {9, 50}},
        {std::make_shared<CNewZealandMapGrid>(), {2510000, 6023150}, {173, -41}},
        {std::make_shared<CUTM_North>(wgs84, 33), {1104629.44f, 7845845.08f}, {31, 70}},
        {std::make_shared<CUTM_South>(wgs84, 33), {-1337422.95f, 5938479.39f}, {-5, -35}},
        {std::make_shared<CS42Grid>(7500000), {8645164.11f, 6246727.47f}, {57, 55}},
        {std::make_shared<CBritishNationalGrid>(), {-655963.234f, 1043663.25f}, {-20, 58}},
    };
    constexpr double kDegrees = 0.5 / kMetresPerDegree;
    for (const auto& [grid, on_grid, expected] : cases) {
        const point_t found = grid->Transform(on_grid);
        EXPECT_NEAR(found.x, expected.x, kDegrees / angle_t(expected.y).cos) << expected.x << ' ' << expected.y;
        EXPECT_NEAR(found.y, expected.y, kDegrees) << expected.x << ' ' << expected.y;
    }
}

}  // namespace
