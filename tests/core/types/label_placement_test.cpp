#include "core/types/label_placement.h"

#include <gtest/gtest.h>

#include "core/map.h"

namespace {

class LabelPlacement : public testing::Test {
protected:
    void AddElement(std::vector<point_t> points, bool deleted = false) {
        rgn_element_t element;
        element.points = std::move(points);
        element.deleted = deleted;
        object.elements.push_back(std::move(element));
    }

    map_t map;
    rgn_t& object = map.NewRgn(kPolyline);
};

TEST_F(LabelPlacement, AnglesNeverTurnTextUpsideDown) {
    const struct {
        float dy, dx;
        int angle;
    } cases[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, -90}, {-1, -1, 45}, {1, -1, -45}, {1000, 1, 90}, {0, 0, 0}};
    for (const auto& [dy, dx, angle] : cases)
        EXPECT_EQ(LabelAngle(dy, dx), angle) << dy << ' ' << dx;
}

TEST_F(LabelPlacement, SizeIsEstimatedWithoutAnExtentAndMeasuredWithOne) {
    const struct {
        std::string label;
        float extent;
        int width, height;
    } cases[] = {{"", 1, 0, 0},           {"123456789", 0, 7, 14}, {"123456789", 1, 6, 12},
                 {"~[0x2a]M1", 0, 3, 14}, {"~[0x1e]M1", 0, 7, 14}, {std::string(1000, 'x'), 0, 255, 14}};
    for (const auto& [label, extent, width, height] : cases) {
        object.label = label;
        object.extent = extent;
        MeasureLabel(object);
        EXPECT_EQ(object.label_width, width) << label;
        EXPECT_EQ(object.label_height, height) << label;
    }
}

TEST_F(LabelPlacement, TheMeanOfManyPointsIsExact) {
    AddElement({{0, 0}}, true);
    PlaceLabelAtPoint(object);
    EXPECT_FALSE(object.HasFlag(kRgnLabelPlaced));

    AddElement(std::vector<point_t>(16000, {37.61f, 55.77f}));
    PlaceLabelAtPoint(object);
    EXPECT_TRUE(object.HasFlag(kRgnLabelPlaced));
    EXPECT_EQ(object.label_anchor, (point_t{37.61f, 55.77f}));
}

TEST_F(LabelPlacement, ALinesLabelSitsHalfwayAlongItsMiddleElementOnTheGround) {
    AddElement({{5, 5}, {5, 5}});
    PlaceLabelAlongMiddle(object);
    EXPECT_FALSE(object.HasFlag(kRgnLabelPlaced));

    AddElement({{1, 1}, {2, 2}}, true);
    // At latitude 60 the first segment is the longer one in degrees only.
    AddElement({{0, 60}, {2.5, 60}, {4.5, 61}});
    PlaceLabelAlongMiddle(object);
    EXPECT_TRUE(object.HasFlag(kRgnLabelPlaced));
    EXPECT_EQ(object.label_anchor, (point_t{3.5, 60.5}));
    EXPECT_EQ(object.label_angle, 45);
}

TEST_F(LabelPlacement, ARiversLabelSitsOnItsBank) {
    AddElement({{4, 0}, {3, 0}, {1, 0}, {-1, 1}, {5, 1}, {6, 0}});
    PlaceLabelAcrossExtent(object);
    EXPECT_EQ(object.label_anchor, (point_t{0, 0.5}));
    EXPECT_EQ(object.label_angle, -27);
}

}  // namespace
