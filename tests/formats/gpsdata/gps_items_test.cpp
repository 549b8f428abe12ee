#include "formats/gpsdata/gps_items.h"

#include <gtest/gtest.h>

#include "core/types/type_set.h"
#include "formats/gpsdata/garmin_symbols.h"
#include "formats/gpsdata/garmin_units.h"

namespace {

TEST(GpsItems, ACopyOfTheMapHasItsOwnRecordsAndWaypoints) {
    map_t map;
    rgn_t& waypoint = NewWaypoint(map, {37, 55}, {});
    EnsureGpsInfo<waypoint_info_t>(waypoint).altitude = 150;
    route_info_t route_info;
    route_info.route_points = {&waypoint, nullptr};
    NewRoute(map, {{37, 55}, {38, 55}}, route_info);
    track_info_t track_info;
    track_info.point_data = {{.time = 39146.5}, {.speed = 60}};
    AppendTrackSegment(NewTrack(map, {{37, 55}, {37, 56}}, track_info), {{38, 56}, {39, 56}});
    ASSERT_TRUE(map.Validate({}));

    map_t copy;
    copy.CopyFrom(map);
    map.Clear();
    const rgn_t& point = copy.objects[kPoint].front();
    const rgn_t& route = copy.objects[kPolyline].front();
    const rgn_t& track = copy.objects[kPolyline].back();
    ASSERT_TRUE(point.IsWaypoint() && route.IsRoute() && track.IsTrack());
    EXPECT_EQ(GpsInfo<waypoint_info_t>(point)->altitude, 150);
    EXPECT_EQ(GpsInfo<route_info_t>(route)->route_points,
              (std::vector<rgn_t*>{&copy.objects[kPoint].front(), nullptr}));
    EXPECT_EQ(GpsInfo<track_info_t>(track)->point_data, track_info.point_data);
    EXPECT_EQ(track.CountElements(), 2);
    EXPECT_FALSE(GpsInfo<track_info_t>(route));
}

TEST(GpsItems, ASymbolGivesATypeOnlyBesideAGarminOrTypelessDocument) {
    const struct {
        const type_set_t& document_set;
        uint16_t symbol, type;
    } cases[] = {
        {g_NullTypeSet, 0, 0x2F09}, {g_GarminTypeSet, 162, 0x4300}, {g_GarminTypeSet, 2, 0}, {g_HoluxTypeSet, 0, 0}};
    for (const auto& [document_set, symbol, type] : cases) {
        map_t map;
        rgn_t& waypoint = NewWaypoint(map, {}, {});
        ApplyWaypointSymbol(map, waypoint, symbol, GdbSymbolToType(symbol), document_set);
        EXPECT_EQ(waypoint.type_code, type);
        EXPECT_EQ(map.type_set, type ? &g_GarminTypeSet : &g_NullTypeSet);
        EXPECT_EQ(GpsInfo<waypoint_info_t>(waypoint)->symbol, symbol);
    }
    EXPECT_EQ(MpsSymbolToType(116), 0x5900);
    EXPECT_EQ(MpsSymbolToType(150), 0);
}

TEST(GarminUnits, ConvertAtTheirLimits) {
    for (const float degrees : {-180.f, -33.86785f, 0.f, 55.75222f, 180.f})
        EXPECT_EQ(SemicirclesToDegrees(DegreesToSemicircles(degrees)), degrees);
    EXPECT_EQ(DegreesToSemicircles(90), 1 << 30);
    EXPECT_EQ(GarminIndexToColor(10), Rgb(255, 0, 0));
    EXPECT_EQ(GarminIndexToColor(16), Rgb(255, 255, 255));
    EXPECT_FALSE(GarminIndexToColor(0));
    EXPECT_FALSE(GarminIndexToColor(17));
}

}  // namespace
