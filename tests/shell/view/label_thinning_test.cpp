#include "shell/view/label_thinning.h"

#include "shell/view/direction_arrows.h"
#include "shell/view/view_test.h"

using Labels = CViewTest;
using DirectionArrows = CViewTest;

TEST_F(Labels, NeedAnObjectLargerThanThemselves) {
    g_PixelsPerDegree = {100, 100};
    rgn_t object;
    EXPECT_FALSE(HasRoomForLabel(object));
    object.label = "Main Street";
    object.label_width = 10;
    EXPECT_TRUE(HasRoomForLabel(object));
    object.extent = 0.63f;
    EXPECT_FALSE(HasRoomForLabel(object));
    object.extent = 0.65f;
    EXPECT_TRUE(HasRoomForLabel(object));
}

TEST_F(Labels, AreThinnedByIdentity) {
    const std::vector<rgn_t> objects(600);
    const auto survivors = [&](size_t first, size_t end, pixel_size_t picture) {
        std::vector<const rgn_t*> labelled;
        for (size_t i = first; i < end; ++i)
            labelled.push_back(&objects[i]);
        ThinLabels(labelled, picture);
        return labelled;
    };
    EXPECT_EQ(survivors(0, 1, {40, 40}).size(), 0u);
    EXPECT_EQ(survivors(0, 239, {800, 600}).size(), 239u);
    EXPECT_EQ(survivors(0, 600, {800, 600}).size(), 200u);
    EXPECT_TRUE(std::ranges::includes(survivors(0, 600, {800, 600}), survivors(1, 550, {800, 600})));
}

TEST_F(DirectionArrows, StandBeforeTheEndsOfLongSegments) {
    g_Map.bbox = {0, 0, 1, 1};
    g_PixelsPerDegree = {1, 1};
    const auto eastward = [](std::initializer_list<float> xs) {
        std::vector<point_t> line;
        for (const float x : xs)
            line.push_back({x, 99});
        return PlaceDirectionArrows(line);
    };
    EXPECT_TRUE(eastward({0, 16}).empty());
    EXPECT_EQ(eastward({0, 20}), (std::vector<arrowhead_t>{{{{12, 500}, {4, 503}, {4, 497}}}}));
    const auto arrows = eastward({0, 40, 80, 120, 160, 170});
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0][0].x, 152);
    EXPECT_EQ(arrows[1][0].x, 32);
}
