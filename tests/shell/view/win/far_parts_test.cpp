#include "shell/view/win/far_parts.h"

#include <gtest/gtest.h>

namespace {

using pixels_t = std::vector<std::pair<LONG, LONG>>;

constexpr LONG kFar = 400'000'000;

// The frame around this picture runs at -4096 and 5000.
pixels_t Cut(std::vector<POINT> points, figure_t figure) {
    CutFarParts(points, figure, {0, 0, 904, 904});
    pixels_t pixels;
    for (const POINT point : points)
        pixels.emplace_back(point.x, point.y);
    return pixels;
}

TEST(FarParts, ALineKeepsItsCourseThroughThePictureAndIsNotClosed) {
    EXPECT_EQ(Cut({{-kFar, -kFar / 2}, {kFar, kFar / 2}}, figure_t::kLine), (pixels_t{{-4096, -2048}, {5000, 2500}}));
    EXPECT_EQ(Cut({{1, 1}, {kFar, 1}, {kFar, kFar}, {1, kFar}}, figure_t::kLine),
              (pixels_t{{1, 1}, {5000, 1}, {5000, 5000}}));
    EXPECT_EQ(Cut({{kFar, 0}, {kFar, 9}}, figure_t::kLine), pixels_t());
}

TEST(FarParts, ARingAroundThePictureStillCoversIt) {
    pixels_t corners = Cut({{-kFar, -kFar}, {kFar, -kFar}, {kFar, kFar}, {-kFar, kFar}}, figure_t::kRing);
    std::ranges::sort(corners);
    EXPECT_EQ(corners, (pixels_t{{-4096, -4096}, {-4096, 5000}, {5000, -4096}, {5000, 5000}}));
}

}  // namespace
