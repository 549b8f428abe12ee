// gpsbabel must read in our exports what it reads in the files that it has written itself from the same data.
#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_items.h"
#include "support/gps_edge_cases.h"
#include "support/gps_files.h"
#include "support/native/tools.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

// Positions have four decimals: the samples' are halves of that, so the comparison adds a bit to break the tie.
std::string ReadByGpsbabel(const std::string& format, const std::string& path) {
    const temp_folder_t folder;
    const std::string style = folder.Write("style",
                                           "FIELD_DELIMITER PIPE\nRECORD_DELIMITER NEWLINE\nENCODING UTF-8\n"
                                           "OFIELD LAT_DECIMAL,\"\",\"%f\"\nOFIELD LON_DECIMAL,\"\",\"%f\"\n"
                                           "OFIELD ALT_METERS,\"\",\"%f\"\nOFIELD SHORTNAME,\"\",\"%s\"\n"
                                           "OFIELD ISO_TIME,\"\",\"%s\"\n");
    const std::string csv = RunTool("TZ=UTC gpsbabel -w -r -t -i " + format + " -f " + ShellQuoted(path) +
                                    " -o xcsv,style=" + style + " -F -");
    // Each once: a point of a GPX route comes back as a waypoint too.
    std::set<std::string> points;
    for (std::string_view rest = csv; !rest.empty();) {
        std::string_view line = NextLine(rest);
        const double latitude = ParseDouble(NextField(line, '|')).value_or(0) + 2.5e-5;
        const double longitude = ParseDouble(NextField(line, '|')).value_or(0) + 2.5e-5;
        const double altitude = ParseDouble(NextField(line, '|')).value_or(0) + 0.25;
        points.insert(Format("%.4f %.4f %.0f ", latitude, longitude, altitude) + std::string(line));
    }
    EXPECT_GE(points.size(), 3u) << csv;
    std::string text;
    for (const std::string& point : points)
        text += point;
    return text;
}

TEST(Gpsbabel, ReadsOurExports) {
    const struct {
        const char* format;
        const char* their_format;
        const char* sample;
    } cases[] = {
        {"topografix-gpx", "gpx", "walk.gpx"},
        {"garmin-gdb", "gdb", "walk-v1.gdb"},
        {"ozi-plt", "ozi,codec=windows-1251", "walk.plt"},
        {"ozi-rte", "ozi,codec=windows-1251", "walk.rte"},
        {"ozi-wpt", "ozi,codec=windows-1251", "walk.wpt"},
        {"holux-wpo", "holux", "walk.wpo"},
    };
    // A WPO waypoint without a time gets that of the export; this is how gpsbabel shows none.
    g_TestHost.utc_now = {1970, 1, 1};
    const temp_folder_t folder;
    for (const auto& [format, their_format, sample] : cases) {
        const std::string original = SamplePath(std::string("gpsdata/") + sample);
        map_t map = LoadTestMap(original);
        EXPECT_EQ(ReadByGpsbabel(their_format, folder.Write(sample, ExportAs(format, map))),
                  ReadByGpsbabel(their_format, original))
            << format;
    }
}

// A device splits a track wherever it paused: every point of every segment keeps its height and time.
TEST(Gpsbabel, ReadsEveryHeightAndTimeOfATrackOfSegmentsInOurGpx) {
    std::string gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="device" xmlns="http://www.topografix.com/GPX/1/1"><trk><name>Ride</name>)";
    for (int segment = 0; segment < 3; ++segment) {
        gpx += "<trkseg>";
        for (int i = 0; i < 3; ++i) {
            gpx += Format(R"(<trkpt lat="55.%d%d25" lon="37.%d%d75"><ele>%d.5</ele>)", segment, i, segment, i,
                          150 + 10 * segment + i);
            gpx += Format("<time>2006-08-05T0%d:%02d:%02d.250Z</time></trkpt>", 7 + segment, i, 5 * i);
        }
        gpx += "</trkseg>";
    }
    gpx += "</trk></gpx>";
    const temp_folder_t folder;
    const std::string original = folder.Write("ride.gpx", gpx);
    map_t map = LoadTestMap(original);
    EXPECT_EQ(ReadByGpsbabel("gpx", folder.Write("saved.gpx", ExportAs("topografix-gpx", map))),
              ReadByGpsbabel("gpx", original));
}

// Its list of every point of a file, waypoints, route points and track points, has one more line for each waypoint that
// a trip has added.
TEST(Gpsbabel, FindsAsManyPointsInOurGpxAsInTheOriginalAfterEachTrip) {
    const auto count_points = [](const std::string& path) {
        const std::string csv = RunTool("gpsbabel -i gpx -f " + ShellQuoted(path) + " -o csv -F -");
        return std::ranges::count(csv, '\n');
    };
    const std::string original = SamplePath("gpsdata/walk.gpx");
    const temp_folder_t folder;
    map_t map = LoadTestMap(original);
    for (int trip = 1; trip <= 2; ++trip) {
        const std::string saved = folder.Write("saved.gpx", ExportAs("topografix-gpx", map));
        EXPECT_EQ(count_points(saved), count_points(original)) << "trip " << trip;
        map = LoadTestMap(saved);
    }
}

// The places of the points that it lists, of the kinds that the filter leaves.
std::set<std::string> PlacesByGpsbabel(const std::string& format, const std::string& path, const std::string& filter) {
    const std::string csv =
        RunTool("gpsbabel -i " + format + " -f " + ShellQuoted(path) + " -x nuketypes," + filter + " -o csv -F -");
    std::set<std::string> places;
    for (std::string_view rest = csv; !rest.empty();) {
        std::string_view line = NextLine(rest);
        const double latitude = ParseDouble(NextField(line, ',')).value_or(0) + 2.5e-5;
        const double longitude = ParseDouble(NextField(line, ',')).value_or(0) + 2.5e-5;
        places.insert(Format("%.4f %.4f", latitude, longitude));
    }
    return places;
}

// Its route names the first of two waypoints of one name, which our reader takes for the second, in Chile.
TEST(Gpsbabel, FindsEveryWaypointOfAGdbInOurGpxAfterEachTrip) {
    std::string gdb = ReadTestFile(SamplePath("gpsdata/walk-v2.gdb"));
    for (size_t at = 0; (at = gdb.find("SW Pit")) != gdb.npos;)
        gdb.replace(at, 6, "Родник");
    const temp_folder_t folder;
    const std::string original = folder.Write("shared names.gdb", gdb);
    const std::set<std::string> waypoints = PlacesByGpsbabel("gdb", original, "tracks,routes");
    EXPECT_EQ(waypoints.size(), 5u);
    map_t map = LoadTestMap(original);
    for (int trip = 1; trip <= 2; ++trip) {
        const std::string saved = folder.Write("saved.gpx", ExportAs("topografix-gpx", map));
        // Some waypoints are there only as the route points that stand for them.
        EXPECT_TRUE(std::ranges::includes(PlacesByGpsbabel("gpx", saved, "tracks"), waypoints)) << "trip " << trip;
        map = LoadTestMap(saved);
    }
}

// A point as the law's second judge compares it: the place, the height in metres and the time in Unix seconds.
struct judged_point_t {
    double latitude, longitude;
    std::optional<double> metres, seconds;

    bool IsNear(const judged_point_t& other) const {
        const auto near = [](std::optional<double> a, std::optional<double> b, double step) {
            return a && b ? std::abs(*a - *b) <= step : a.has_value() == b.has_value();
        };
        return std::abs(latitude - other.latitude) < 1e-5 && std::abs(longitude - other.longitude) < 1e-5 &&
               near(metres, other.metres, 0.01) && near(seconds, other.seconds, 1);
    }
};

std::ostream& operator<<(std::ostream& out, const judged_point_t& point) {
    out << point.latitude << ' ' << point.longitude;
    for (const std::optional<double> measure : {point.metres, point.seconds})
        out << ' ' << (measure ? std::to_string(*measure) : "-");
    return out;
}

std::vector<judged_point_t> PointsByGpsbabel(const std::string& format, const std::string& path) {
    const temp_folder_t folder;
    const std::string style = folder.Write("style",
                                           "FIELD_DELIMITER PIPE\nRECORD_DELIMITER NEWLINE\n"
                                           "OFIELD LAT_DECIMAL,\"\",\"%.7f\"\nOFIELD LON_DECIMAL,\"\",\"%.7f\"\n"
                                           "OFIELD ALT_METERS,\"\",\"%.6f\"\nOFIELD TIMET_TIME_MS,\"\",\"%lld\"\n");
    const std::string csv =
        RunTool("gpsbabel -w -t -i " + format + " -f " + ShellQuoted(path) + " -o xcsv,style=" + style + " -F -");
    std::vector<judged_point_t> points;
    for (std::string_view rest = csv; !rest.empty();) {
        std::string_view line = NextLine(rest);
        judged_point_t& point = points.emplace_back();
        point.latitude = ParseDouble(NextField(line, '|')).value_or(0);
        point.longitude = ParseDouble(NextField(line, '|')).value_or(0);
        point.metres = ParseDouble(NextField(line, '|'));
        // It shows a point without a time at the epoch.
        if (const double milliseconds = ParseDouble(Trim(line)).value_or(0); milliseconds != 0)
            point.seconds = milliseconds / 1000;
    }
    return points;
}

std::vector<judged_point_t> PointsAsWeRead(const map_t& map) {
    std::vector<judged_point_t> points;
    const auto add = [&](point_t place, const track_point_info_t& data) {
        const auto seconds = data.time ? std::optional((*data.time - kUnixEpoch) * kSecondsPerDay) : std::nullopt;
        points.push_back({place.y, place.x, data.altitude, seconds});
    };
    VisitGpsItems(map, {.waypoint =
                            [&](const exported_waypoint_t& waypoint) {
                                add(waypoint.position,
                                    {.time = waypoint.info.time, .altitude = waypoint.info.altitude});
                            },
                        .segment =
                            [&](const exported_segment_t& segment) {
                                for (size_t i = 0; i < segment.points.size(); ++i)
                                    add(segment.points[i], segment.PointData(i));
                            }});
    return points;
}

// The second judge of the round-trip law of the writers: where gpsbabel reads a format, it finds in our file of each of
// the law's cases the points, heights and times that we read back from it.
TEST(Gpsbabel, ReadsTheFilesOfTheRoundTripLawAsWeDo) {
    const struct {
        const char* format;
        const char* their_format;
        bool heights = true;  // A file without them is read at 0 m.
    } cases[] = {{"topografix-gpx", "gpx"},
                 {"garmin-gdb", "gdb"},
                 {"ozi-plt", "ozi"},
                 {"ozi-wpt", "ozi"},
                 {"holux-wpo", "holux", false}};
    const temp_folder_t folder;
    for (const auto& [format, their_format, heights] : cases) {
        for (gps_edge_case_t& edge : GpsEdgeCases(0)) {
            const std::string path = folder.Write("exported", ExportAs(format, edge.map));
            std::vector<judged_point_t> theirs = PointsByGpsbabel(their_format, path);
            for (judged_point_t& point : theirs)
                point.metres = heights ? point.metres : std::nullopt;
            const std::vector<judged_point_t> ours = PointsAsWeRead(LoadAs(format, ReadTestFile(path)));
            ASSERT_EQ(theirs.size(), ours.size()) << format << ", " << edge.name;
            for (size_t i = 0; i < ours.size(); ++i)
                EXPECT_TRUE(theirs[i].IsNear(ours[i])) << format << ", " << edge.name << ", point " << i << ": "
                                                       << theirs[i] << " against our " << ours[i];
        }
    }
}

}  // namespace
