#include <gtest/gtest.h>

#include "core/map.h"
#include "core/options.h"
#include "core/text_scan.h"
#include "support/built_maps.h"
#include "support/test_host.h"

namespace {

// The warnings of the validation, a line each, without their prefix.
std::string WarningsOf(map_t& map) {
    ClearLog();
    EXPECT_TRUE(map.Validate({}));
    std::string warnings;
    for (std::string_view log = GetLogText(); !log.empty();) {
        std::string_view line = NextLine(log);
        NextField(line, ':');
        warnings.append(warnings.empty() ? "" : "\n").append(Trim(line));
    }
    return warnings;
}

std::vector<point_t> Zigzag(int count) {
    std::vector<point_t> points;
    for (int i = 0; i < count; ++i)
        points.push_back({0, static_cast<float>(i % 2)});
    return points;
}

const std::string kNoPoints = "Object does not contain any point. The object will be ignored.";
const std::string kClosedRing = "First and last points of polygon are equal. The last point will be ignored.";
const std::string kZeroArea = "Polygon element has zero area. It will be ignored.\n";

}  // namespace

TEST(Validate, WarnsOfEachFaultAndDropsOnlyWhatIsDegenerate) {
    const struct {
        void (*add)(map_t&);
        std::string warnings;
        int dropped = 0;
    } cases[] = {
        {[](map_t& m) {
             AddLine(m, {{1, 1}, {1.000001f, 1}});
         },
         "Polyline element has zero length. It will be ignored.\n"
         "Polyline element has just 1 distinguishable point(s). The element will be ignored.\n" +
             kNoPoints,
         1},
        {[](map_t& m) {
             AddLine(m, {{1, 1}}).SetFlag(kRgnGpsItem);
         },
         ""},
        {[](map_t& m) {
             AddPolygon(m, {{0, 0}, {1, 0}, {1, 1}, {0, 0}});
         },
         kClosedRing},
        {[](map_t& m) {
             AddPolygon(m, {{0, 0}, {1, 0}, {0, 0}});
         },
         kClosedRing + "\nPolygon element has just 2 distinguishable point(s). The element will be ignored.\n" +
             kZeroArea + kNoPoints,
         1},
        {[](map_t& m) {
             AddPolygon(m, {{0, 0}, {1, 0}, {2, 0}});
         },
         kZeroArea + kNoPoints, 1},
        {[](map_t& m) { AddLine(m, Zigzag(16384)); }, ""},
        {[](map_t& m) { AddLine(m, Zigzag(16385)); },
         "Object' element has 16385 point(s). Under MS Windows 98/ME, only at most 16384 points may be rendered."},
        {[](map_t& m) { AddLine(m, Zigzag(2), 2); },
         "Object' element has incorrect level 2\nZoom level 2 is not empty."},
        {[](map_t& m) { AddPoint(m, {}, 9); }, "Object' origin has incorrect level 9."},
        {[](map_t& m) { AddPoint(m, {}).origins[0].deleted = true; }, ""},
        {[](map_t& m) { AddPoint(m, {}).origins.clear(); }, kNoPoints, 1},
        {[](map_t& m) { AddPoint(m, {}).type_record = nullptr; }, "Type is not defined for object."},
        {[](map_t& m) { AddPoint(m, {}).GetExtra().phone = "+7 495"; },
         "Phone number contains incorrect symbols: +7 495"},
        {[](map_t& m) { m.first_created->end_level = 0; }, "Zoom level 1 is empty."},
        {[](map_t& m) {
             m.zooms = {0, 2, 2};
         },
         "Zoom1 >= Zoom2."},
        {[](map_t& m) { m.zooms.clear(); }, "Zoom levels are not defined."},
        {[](map_t& m) { m.precision = 6; },
         "Input file defines some or all points with excessive precision. Significant digits will be truncated to 5."},
    };
    for (const auto& [add, warnings, dropped] : cases) {
        map_t map = MapWithLevels();
        AddPoint(map, {}).end_level = 1;
        add(map);
        EXPECT_EQ(WarningsOf(map), warnings);
        EXPECT_EQ(map.last_created->IsDeleted(), dropped != 0) << warnings;
        EXPECT_EQ(map.objects[map.last_created->kind].dropped, dropped) << warnings;
    }
}

TEST(Validate, LeavesSixBitCodingAtTheFirstLabelThatNeedsMore) {
    map_t map = MapWithLevels({24, 22});
    map.header.LblCoding = kLabelCoding6Bit;
    for (const char* label : {"PLAIN 1", "Улица", "Дом"})
        AddPoint(map, {}).label = label;
    EXPECT_EQ(WarningsOf(map),
              "Label contains symbols not allowed for Garmin's 6-bit coding: Улица. "
              "The coding schema is switched to 8-bit coding");
    EXPECT_EQ(map.header.LblCoding, kLabelCoding8Bit);
    EXPECT_EQ(map.header.CodePage, 1252);
}

TEST(Validate, DerivesBoundsAndSortsPolygons) {
    g_OptionSnapToGrid = false;
    map_t map = MapWithLevels();
    AddPolygon(map, Square({30, 58}, 1));
    rgn_t& large = AddPolygon(map, Square({31, 58}, 4));
    large.elements.push_back({.points = Square({32, 59}, 2), .hole = true});
    map.images.emplace_back().bounds = {20, 59, 21, 60};
    WarningsOf(map);
    EXPECT_EQ(&map.objects[kPolygon].front(), &large);
    EXPECT_EQ(large.area, 6);
    EXPECT_EQ(map.bbox, (rect_t{20, 58, 35, 62}));
    EXPECT_NEAR(map.x_scale, 0.5, 1e-6);
}

TEST(Validate, DroppedElementsLeaveNoBounds) {
    g_OptionSnapToGrid = false;
    map_t map = MapWithLevels();
    AddLine(map, {{10, 50}, {10, 50.000001f}});
    AddPolygon(map, {{20, 40}, {21, 40}, {22, 40}});
    WarningsOf(map);
    EXPECT_TRUE(map.bbox.IsEmpty()) << map.bbox.x0 << " " << map.bbox.x1;

    rgn_t& road = AddLine(map, {{1, 1}, {2, 2}});
    road.elements.push_back({.points = {{30, 30}}});
    WarningsOf(map);
    EXPECT_EQ(road.bbox, (rect_t{1, 1, 2, 2}));
    EXPECT_EQ(map.bbox, (rect_t{1, 1, 2, 2}));
}

TEST(Validate, RoundsMapDataButNotGpsItems) {
    map_t map = MapWithLevels({10, 8});
    const rgn_t& poi = AddPoint(map, {0.1f, 0.4f});
    WarningsOf(map);
    EXPECT_EQ(poi.origins[0].point, (point_t{0, 360.0f / 1024}));
    EXPECT_NEAR(map.bbox.Width(), 0.0004, 1e-7);

    rgn_t& waypoint = AddPoint(map, {0.1f, 0.4f});
    waypoint.SetFlag(kRgnGpsItem);
    WarningsOf(map);
    EXPECT_EQ(waypoint.origins[0].point, (point_t{0.1f, 0.4f}));
}

TEST(Validate, StopsWhenAskedTo) {
    map_t map = MapWithLevels();
    for (int i = 0; i < 1000; ++i)
        AddPoint(map, {});
    g_TestHost.on_progress = [](int percent) { g_CancelFlag = percent > 50; };
    EXPECT_FALSE(map.Validate(kValidationProgress));
    EXPECT_TRUE(map.last_created->bbox.IsEmpty());
}

// A road keeps the id that a save gives it in its extra record, which it gets when it is read: a save at the edge of
// memory then need not make it.
TEST(Validate, GivesEachRoadTheRecordOfItsId) {
    map_t map;
    rgn_t& road = AddLine(map, {{37, 55}, {37.1f, 55}});
    road.elements[0].node_refs = {&map.CreateRGNode(), &map.CreateRGNode()};
    const rgn_t& line = AddLine(map, {{37, 55.1f}, {37.1f, 55.1f}});
    ASSERT_FALSE(road.extra);
    EXPECT_TRUE(map.Validate({}));
    EXPECT_TRUE(road.extra);
    EXPECT_FALSE(line.extra) << "a line without nodes is no road";
}
