#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_items.h"
#include "support/device_images.h"
#include "support/gps_files.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

std::string RoundTrip(const char* format, map_t& map) {
    map_t again = LoadAs(format, ExportAs(format, map));
    return DescribeGpsItems(again);
}

rgn_t& AddWaypoint(map_t& map, const char* label, waypoint_info_t info = {}) {
    rgn_t& waypoint = NewWaypoint(map, {37, 50 + 0.001f * map.objects[kPoint].size()}, std::move(info));
    waypoint.label = label;
    return waypoint;
}

rgn_t& AddRoute(map_t& map, const std::vector<rgn_t*>& waypoints) {
    route_info_t info;
    info.route_points = waypoints;
    std::vector<point_t> points;
    for (const rgn_t* waypoint : waypoints)
        points.push_back(waypoint ? waypoint->origins[0].point : point_t{38, 51});
    return NewRoute(map, points, info);
}

TEST(GpsExports, GiveBackWhatTheirFormatsHold) {
    g_TestHost.time_zone_bias = 300;
    const struct {
        const char* format;
        const char* sample;
        size_t size;
    } cases[] = {
        {"garmin-gdb", "walk-v2.gdb"},  {"garmin-mps", "made.mps"},    {"ozi-plt", "walk.plt"},
        {"ozi-rte", "walk.rte"},        {"ozi-wpt", "walk.wpt"},       {"holux-trk", nullptr, 82112},
        {"holux-tkl", nullptr, 131308}, {"alan-trl", nullptr, 262512}, {"alan-trl-3cf", nullptr, 2402656},
        {"holux-wpo", nullptr, 25512},  {"holux-wpt", nullptr, 32768}, {"alan-wpr", nullptr, 65534},
    };
    for (const auto& [format, sample, size] : cases) {
        map_t map = sample ? LoadSampleMap(std::string("gpsdata/") + sample) : LoadAs(format, DeviceImage(format));
        // An image has no way to leave a time out.
        for (rgn_t& waypoint : map.objects[kPoint]) {
            if (auto& time = EnsureGpsInfo<waypoint_info_t>(waypoint).time; !time && !sample)
                time = CurrentOleDate();
        }
        EXPECT_EQ(RoundTrip(format, map), DescribeGpsItems(map)) << format;
        EXPECT_TRUE(sample || ExportAs(format, map).size() == size) << format;
    }
    EXPECT_TRUE(g_TestHost.boxes.empty());
}

// Every export writes a GPX track that a device split into segments as it writes tracks of one name, one for each
// segment: with the heights, speeds, dilutions and times of every point.
TEST(GpsExports, WriteEverySegmentOfAGpxTrackWithTheDetailsOfItsPoints) {
    std::string segments[3];
    for (int i = 0; i < 3; ++i) {
        for (int point = 0; point < 2; ++point) {
            segments[i] += Format(
                R"(<trkpt lat="55.%d%d" lon="37.%d"><ele>%d</ele><time>2006-08-05T0%d:0%d:00.5Z</time><speed>%d</speed>)"
                "<pdop>1.5</pdop></trkpt>",
                i, point, point, 100 + 10 * i + point, 7 + i, point, 2 + i);
        }
        segments[i] = "<trkseg>" + segments[i] + "</trkseg>";
    }
    const std::string head = R"(<?xml version="1.0"?><gpx><trk><name>Ride</name><desc>home</desc>)";
    map_t split = LoadAs("topografix-gpx", head + segments[0] + segments[1] + segments[2] + "</trk></gpx>");
    const std::string next_track = "</trk><trk><name>Ride</name><desc>home</desc>";
    map_t apart = LoadAs("topografix-gpx",
                         head + segments[0] + next_track + segments[1] + next_track + segments[2] + "</trk></gpx>");
    ASSERT_EQ(
        DescribeGpsItems(apart),
        "T Ride|home|2|55.0100,37.1000|101|5.8.2006 07:01:00\nT Ride|home|2|55.1100,37.1000|111|5.8.2006 08:01:00\n"
        "T Ride|home|2|55.2100,37.1000|121|5.8.2006 09:01:00\n");
    for (const char* format : {"topografix-gpx", "garmin-gdb", "garmin-mps", "ozi-plt", "holux-trk", "holux-tkl",
                               "alan-trl", "alan-trl-3cf"})
        EXPECT_EQ(ExportAs(format, split), ExportAs(format, apart)) << format;
}

TEST(GdbExport, KeepsEveryFieldOfAWaypoint) {
    map_t map;
    waypoint_info_t info;
    info.link = "link";
    info.second_text = "second";
    info.proximity = 1;
    info.depth = 2;
    info.temperature = 3;
    info.symbol = 8;
    info.display = waypoint_display_t::kSymbolOnly;
    AddWaypoint(map, "a", info);
    const std::string bytes = ExportAs("garmin-gdb", map);
    EXPECT_EQ(bytes.size(), 54 + 5 + 68 + 1 + 4 + 6 + 3 * 8 + 7u);
    map = LoadAs("garmin-gdb", bytes);
    const auto fields = [](const waypoint_info_t& w) {
        return std::tie(w.link, w.second_text, w.proximity, w.depth, w.temperature, w.symbol, w.display);
    };
    EXPECT_TRUE(fields(*GpsInfo<waypoint_info_t>(ObjectLabelled(map, "a"))) == fields(info));
}

TEST(GdbExport, RoutesNameTheirWaypointsAsTheseWereWritten) {
    map_t map;
    std::vector<rgn_t*> stops = {nullptr};
    for (const char* label : {"Дом", "Zoo", "дом ", "", "дом  (2)", "Gone"})
        stops.push_back(&AddWaypoint(map, label));
    stops.back()->SetFlag(kRgnDeleted);
    AddRoute(map, stops);
    EXPECT_PRED2(Contains, RoundTrip("garmin-gdb", map), "R NONAME||Дом;Zoo;дом  (2);NONAME;дом  (2) (2);\n");
}

TEST(TextExports, KeepAwkwardTextsInTheirFields) {
    map_t map;
    rgn_t& waypoint = AddWaypoint(map, "Я, <a]]>\x01");
    waypoint.comment = "one\r\ntwo, " + std::string(50, 'x');
    AddRoute(map, {&waypoint, &AddWaypoint(map, "")}).label = "a,b";
    EXPECT_PRED2(Contains, RoundTrip("ozi-rte", map), "|one  two, " + std::string(30, 'x') + "|");
    EXPECT_PRED2(Contains, RoundTrip("ozi-rte", map), "R a,b||Я, <a]]>\x01;1;\n");
    EXPECT_PRED2(Contains, ExportAs("topografix-gpx", map),
                 " <name><![CDATA[\xD0\xAF, <a]]]]><![CDATA[> ]]></name>\r\n");
}

TEST(GpxExport, RoundsATimeOnce) {
    map_t map;
    track_info_t info;
    const double minute = *ToOleDate({2006, 8, 5, 7, 0, 0});
    info.point_data = {{.time = minute + 59.6 / kSecondsPerDay, .speed = 36, .has_milliseconds = true},
                       {.time = minute + 59.6 / kSecondsPerDay}};
    NewTrack(map, {{37, 55}, {37.5, -55}}, info);
    EXPECT_PRED2(Contains, ExportAs("topografix-gpx", map),
                 "   <time>2006-08-05T07:00:59.600Z</time>\r\n   <speed>10.000000</speed>\r\n  </trkpt>\r\n"
                 "  <trkpt lat=\"-55.000000\" lon=\"37.500000\">\r\n   <time>2006-08-05T07:01:00Z</time>\r\n");
}

// The waypoints' lines of DescribeGpsItems, sorted.
std::vector<std::string> WaypointLines(map_t& map) {
    std::vector<std::string> lines;
    const std::string items = DescribeGpsItems(map);
    std::string_view rest = items;
    while (!rest.empty()) {
        if (const std::string_view line = NextLine(rest); line.starts_with("W "))
            lines.emplace_back(line);
    }
    std::ranges::sort(lines);
    return lines;
}

// Reading makes a waypoint of each route point, so a waypoint that a route point stands for, at its own place, is
// written only there; written as a waypoint too, it would be added again on every trip. Every other waypoint is
// written as one, or its place would be lost.
TEST(GpxExport, LeavesOutOnlyTheWaypointsThatTheirRoutePointsStandFor) {
    map_t moved;
    AddRoute(moved, {&AddWaypoint(moved, "moved"), &AddWaypoint(moved, "kept")}).elements[0].points[0].x += 0.01f;

    map_t twice;
    rgn_t& both = AddWaypoint(twice, "twice");
    AddRoute(twice, {&both, &AddWaypoint(twice, "once")});
    both.origins.push_back({.point = {36, 50}});

    // Route points name their waypoints, and the later of two of one name wins: there the route point of the first
    // stands for the second, which lies in Chile.
    std::string gdb = ReadTestFile(SamplePath("gpsdata/walk-v2.gdb"));
    for (size_t at = 0; (at = gdb.find("SW Pit")) != gdb.npos;)
        gdb.replace(at, 6, "Родник");

    struct {
        const char* name;
        map_t map;
        size_t waypoints, route_points;
    } cases[] = {
        {"walk.gpx", LoadSampleMap("gpsdata/walk.gpx"), 5, 3},
        {"a GDB with two waypoints of one name", LoadAs("garmin-gdb", gdb), 3, 3},
        {"a route vertex moved off its waypoint", std::move(moved), 1, 2},
        {"a waypoint also elsewhere", std::move(twice), 1, 2},
    };
    for (auto& [name, map, waypoints, route_points] : cases) {
        const std::vector<std::string> places = WaypointLines(map);
        for (int trip = 1; trip <= 2; ++trip) {
            const std::string saved = ExportAs("topografix-gpx", map);
            EXPECT_EQ(Occurrences(saved, "<wpt "), waypoints) << name << ", trip " << trip;
            EXPECT_EQ(Occurrences(saved, "<rtept "), route_points) << name << ", trip " << trip;
            map = LoadAs("topografix-gpx", saved);
            const std::vector<std::string> found = WaypointLines(map);
            EXPECT_TRUE(std::ranges::includes(found, places)) << name << ", trip " << trip << ":\n" << saved;
        }
    }

    // Those of a route that is not written are waypoints like any other.
    map_t map = LoadSampleMap("gpsdata/walk.gpx");
    for (rgn_t& line : map.objects[kPolyline]) {
        if (line.IsRoute())
            line.SetFlag(kRgnDeleted);
    }
    EXPECT_EQ(Occurrences(ExportAs("topografix-gpx", map), "<wpt "), 8u);
}

TEST(DeviceExports, APointWithoutATimeDoesNotMoveTheLaterOnesByADay) {
    map_t map;
    track_info_t info;
    info.point_data = {{.time = 38934.75}, {}, {.time = 38934.875}};
    NewTrack(map, std::vector<point_t>(3, {37, 55}), info);
    const map_t again = LoadAs("alan-trl-3cf", ExportAs("alan-trl-3cf", map));
    EXPECT_EQ(GpsInfo<track_info_t>(again.objects[kPolyline].back())->point_data.at(2).time, 38934.875);
}

// A file that is full, and holds everything, says nothing of its limits.
TEST(DeviceExports, WarnOfALimitOnlyWhenSomethingIsLeftOut) {
    const struct {
        const char* format;
        size_t waypoints, routes;
    } cases[] = {{"holux-wpo", 500, 20}, {"holux-wpt", 500, 20}, {"alan-wpr", 1000, 50}};
    for (const auto& [format, waypoints, routes] : cases) {
        map_t map;
        waypoint_info_t timed;
        timed.time = 39000;
        std::vector<rgn_t*> stops;
        for (size_t i = 0; i < waypoints; ++i)
            stops.push_back(&AddWaypoint(map, "a", timed));
        for (size_t i = 0; i < routes; ++i)
            AddRoute(map, {stops[0], stops[1]});
        g_TestHost.boxes.clear();
        const map_t again = LoadAs(format, ExportAs(format, map));
        EXPECT_EQ(g_TestHost.boxes, std::vector<std::string>()) << format;
        EXPECT_EQ(std::pair(again.objects[kPoint].size(), again.objects[kPolyline].size()),
                  std::pair(waypoints, routes))
            << format;
    }
}

TEST(DeviceExports, WarnOfWhatDoesNotFit) {
    map_t map;
    std::vector<rgn_t*> stops;
    for (int i = 0; i < 501; ++i)
        stops.push_back(&AddWaypoint(map, "a long name"));
    for (int i = 0; i < 21; ++i)
        AddRoute(map, {stops.end() - 40, stops.end()});
    track_info_t info;
    info.point_data.assign(2501, {.altitude = -5, .speed = 900});
    for (int i = 0; i < 5; ++i)
        NewTrack(map, std::vector<point_t>(2501, {37, 55}), info);

    const auto note = [](const char* name) { return Format("\n(NOTE:this is the %s format limitation).", name); };
    const struct {
        const char* format;
        std::vector<std::string> boxes;
        size_t points, lines;
    } cases[] = {
        {"holux-wpo",
         {"Only first 500 waypoints are saved." + note("WPO"), "Only first 20 routes are saved." + note("WPO"),
          "Some points are not saved." + note("WPO"),
          "Names longer than 8 characters are cut: 500 waypoints." + note("WPO"),
          "Times that are missing are saved as the time of the export: 500 waypoints." + note("WPO")},
         500,
         20},
        {"alan-wpr",
         {"Names longer than 8 characters are cut: 501 waypoints." + note("WPR"),
          "Times that are missing are saved as the time of the export: 501 waypoints." + note("WPR")},
         501,
         21},
        {"holux-trk",
         {"Only first 4 tracks are saved." + note("TRK"), "Some points are not saved." + note("TRK")},
         0,
         4},
        {"alan-trl-3cf",
         {"Just 2500 points per track are saved." + note("TRL"),
          "Heights below 0 m are saved as 0 m: 12500 points." + note("TRL"),
          "Speeds above 327.675 km/h are saved as 327.675 km/h: 12500 points." + note("TRL")},
         0,
         5},
    };
    map_t again;
    for (const auto& [format, boxes, points, lines] : cases) {
        g_TestHost.boxes.clear();
        again = LoadAs(format, ExportAs(format, map));
        EXPECT_EQ(g_TestHost.boxes, boxes);
        EXPECT_EQ(std::pair(again.objects[kPoint].size(), again.objects[kPolyline].size()), std::pair(points, lines));
    }
    const track_point_info_t& last = GpsInfo<track_info_t>(again.objects[kPolyline].back())->point_data.at(2499);
    EXPECT_EQ(last.altitude, 0) << "clamped, not wrapped";
    EXPECT_NEAR(*last.speed, 327.675, 1e-3);
    EXPECT_FALSE(last.time);
}

}  // namespace
