// The law of every writer of waypoints and tracks: what it writes, the program reads back as it was, within the
// format's own step, or the export says what the file could not hold, and counts it true.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/map/file_types.h"
#include "support/gps_edge_cases.h"
#include "support/gps_files.h"
#include "support/test_host.h"

namespace {

// The step in which a format keeps a measure; a format without one does not keep it at all.
struct measure_t {
    double step;
    double coarse_step = 0;  // Where every height of a track is below kCoarseBelow.
};

constexpr double kCoarseBelow = 20;

// What a format keeps of each point.
struct format_traits_t {
    const char* id;
    double degrees;  // The step of positions.
    std::optional<measure_t> height;
    std::optional<measure_t> speed;
    std::optional<double> seconds;  // The step of times.
    bool tracks = false;
    bool waypoints = false;
    bool waypoint_times = true;
    size_t slots = 0;  // Tracks in a file; 0 for no limit.
    // ALAN's TRL 500/600 keeps nothing but the place of a track's first point.
    bool bare_first_point = false;
};

constexpr double kSemicircle = 180.0 / 2147483648.0;
constexpr double kDeviceUnit = 1 / 36000.0;
constexpr double kFoot = 0.3048;

// One row for each writer of the table of file types: a new writer without one fails the law.
const format_traits_t kTraits[] = {
    {.id = "topografix-gpx",
     .degrees = 1e-6,
     .height = measure_t{1e-6},
     .speed = measure_t{1e-5},
     .seconds = 1e-3,
     .tracks = true,
     .waypoints = true},
    {.id = "garmin-gdb",
     .degrees = kSemicircle,
     .height = measure_t{1e-6},
     .seconds = 1,
     .tracks = true,
     .waypoints = true},
    {.id = "garmin-mps",
     .degrees = kSemicircle,
     .height = measure_t{1e-6},
     .seconds = 1,
     .tracks = true,
     .waypoints = true,
     .waypoint_times = false},
    {.id = "ozi-plt", .degrees = 1e-6, .height = measure_t{kFoot}, .seconds = 8.64e-3, .tracks = true},
    // Its waypoints are those of its routes.
    {.id = "ozi-rte", .degrees = 1e-6},
    {.id = "ozi-wpt", .degrees = 1e-6, .height = measure_t{kFoot}, .seconds = 0.0864, .waypoints = true},
    {.id = "holux-trk", .degrees = kDeviceUnit, .tracks = true, .slots = 4},
    {.id = "holux-tkl", .degrees = kDeviceUnit, .tracks = true, .slots = 5},
    {.id = "alan-trl-3cf",
     .degrees = kDeviceUnit,
     .height = measure_t{0.02},
     .speed = measure_t{0.005},
     .seconds = 1,
     .tracks = true,
     .slots = 60},
    {.id = "alan-trl",
     .degrees = kDeviceUnit,
     .height = measure_t{0.02, 2},
     .speed = measure_t{0.005, 5},
     .tracks = true,
     .slots = 8,
     .bare_first_point = true},
    {.id = "holux-wpo", .degrees = kDeviceUnit, .seconds = 1, .waypoints = true},
    {.id = "holux-wpt", .degrees = kDeviceUnit, .seconds = 1, .waypoints = true},
    {.id = "alan-wpr", .degrees = kDeviceUnit, .seconds = 1, .waypoints = true},
};

// The points of the tracks or of the waypoints of a map, in the order of the export.
struct track_t {
    std::string name;
    std::vector<point_t> points;
    std::vector<track_point_info_t> data;
    std::vector<std::string> point_names;  // Of waypoints.
};

std::vector<track_t> TracksOf(const map_t& map) {
    std::vector<track_t> tracks;
    VisitGpsItems(map, {.segment = [&](const exported_segment_t& segment) {
                      track_t& track = tracks.emplace_back(segment.object.label.CStr());
                      track.points.assign(segment.points.begin(), segment.points.end());
                      for (size_t i = 0; i < segment.points.size(); ++i)
                          track.data.push_back(segment.PointData(i));
                  }});
    return tracks;
}

track_t WaypointsOf(const map_t& map) {
    track_t waypoints;
    VisitGpsItems(map, {.waypoint = [&](const exported_waypoint_t& waypoint) {
                      waypoints.points.push_back(waypoint.position);
                      waypoints.point_names.emplace_back(waypoint.object.label);
                      waypoints.data.push_back({.time = waypoint.info.time, .altitude = waypoint.info.altitude});
                  }});
    return waypoints;
}

// How many values a file lost, and of which kind: each kind is a word of the export's warnings.
struct losses_t {
    std::map<std::string, size_t> counts;

    void Compare(const char* what, const auto& written, const auto& read, double step) {
        const bool same = written && read ? std::abs(static_cast<double>(*read - *written)) <= step + 1e-4
                                          : written.has_value() == read.has_value();
        counts[what] += !same;
    }
};

bool IsBelowCoarse(const track_t& track) {
    return std::ranges::all_of(std::span(track.data).subspan(track.data.empty() ? 0 : 1),
                               [](const track_point_info_t& data) { return data.altitude < kCoarseBelow; });
}

void CompareTrack(const format_traits_t& traits, const track_t& written, const track_t& read, losses_t& losses) {
    const bool coarse = IsBelowCoarse(written);
    const auto step = [&](const measure_t& measure) {
        return coarse && measure.coarse_step ? measure.coarse_step : measure.step;
    };
    losses.counts["name"] += read.name != written.name;
    for (size_t i = 0; i < std::min(read.point_names.size(), written.point_names.size()); ++i)
        losses.counts["name"] += read.point_names[i] != written.point_names[i];
    losses.counts["points"] += read.points.size() != written.points.size();
    for (size_t i = 0; i < std::min(read.points.size(), written.points.size()); ++i) {
        const point_t from = written.points[i];
        const point_t to = read.points[i];
        losses.counts["position"] += std::max(std::abs(from.x - to.x), std::abs(from.y - to.y)) > traits.degrees + 1e-5;
        if (i == 0 && traits.bare_first_point)
            continue;
        const track_point_info_t& before = written.data[i];
        const track_point_info_t& after = read.data.at(i);
        if (traits.height)
            losses.Compare("height", before.altitude, after.altitude, step(*traits.height));
        if (traits.speed)
            losses.Compare("speed", before.speed, after.speed, step(*traits.speed));
        if (traits.seconds) {
            const auto seconds = [](std::optional<double> date) {
                return date ? std::optional(*date * kSecondsPerDay) : std::nullopt;
            };
            losses.Compare("time", seconds(before.time), seconds(after.time), *traits.seconds);
        }
    }
}

// The number of points that a warning counts: "...: 3 points.".
size_t PointsCounted(std::string_view box) {
    const size_t start = box.rfind(": ");
    const std::string_view count = start == box.npos ? "" : box.substr(start + 2);
    return ParseWholeUInt(count.substr(0, count.find(' '))).value_or(0);
}

// Whether a warning, in lower case, tells of that kind of loss.
bool Tells(std::string_view box, std::string_view what) {
    if (what == "points")
        return box.find("points are not saved") != box.npos || box.find("points per track are saved") != box.npos;
    if (what == "tracks")
        return box.find("tracks are saved") != box.npos;
    return box.find(what) != box.npos;
}

void CheckWarnings(const std::string& where, const losses_t& losses, const std::vector<std::string>& boxes) {
    for (const auto& [what, count] : losses.counts) {
        size_t told = 0;
        bool named = false;
        for (std::string box : boxes) {
            std::ranges::transform(box, box.begin(), [](char c) { return std::tolower(c); });
            if (Tells(box, what)) {
                named = true;
                told += PointsCounted(box);
            }
        }
        if (what == "position")
            EXPECT_EQ(count, 0u) << where << ": positions off by more than the format's step";
        else if (what == "height" || what == "speed" || what == "time")
            EXPECT_EQ(told, count) << where << ": " << count << " points lost their " << what;
        else
            EXPECT_EQ(named, count > 0) << where << ": " << count << " items lost their " << what;
    }
}

TEST(GpsRoundTripLaw, EveryWriterReadsBackWhatItWroteOrSaysWhatItCouldNotHold) {
    size_t writers = 0;
    for (const file_type_t& type : g_FileTypes) {
        if (!type.saver || !type.wtr)
            continue;
        ++writers;
        const auto traits =
            std::ranges::find_if(kTraits, [&](const auto& row) { return std::string_view(type.id) == row.id; });
        if (traits == std::end(kTraits)) {
            ADD_FAILURE() << type.id << " writes GPS data, and the law does not know what it holds";
            continue;
        }
        for (gps_edge_case_t& edge : GpsEdgeCases(traits->slots)) {
            const std::string where = std::string(type.id) + ", " + edge.name;
            g_TestHost.boxes.clear();
            const map_t again = LoadAs(type.id, ExportAs(type.id, edge.map));
            losses_t losses;
            const std::vector<track_t> written = TracksOf(edge.map);
            const std::vector<track_t> read = TracksOf(again);
            if (traits->tracks) {
                const size_t kept = traits->slots ? std::min(traits->slots, written.size()) : written.size();
                ASSERT_EQ(read.size(), kept) << where;
                losses.counts["tracks"] = written.size() - kept;
                for (size_t i = 0; i < kept; ++i)
                    CompareTrack(*traits, written[i], read[i], losses);
            } else {
                EXPECT_TRUE(read.empty()) << where;
            }
            if (traits->waypoints) {
                const track_t waypoints = WaypointsOf(edge.map);
                const track_t waypoints_read = WaypointsOf(again);
                ASSERT_EQ(waypoints_read.points.size(), waypoints.points.size()) << where;
                format_traits_t of_waypoints = *traits;
                if (!traits->waypoint_times)
                    of_waypoints.seconds.reset();
                CompareTrack(of_waypoints, waypoints, waypoints_read, losses);
            }
            CheckWarnings(where, losses, g_TestHost.boxes);
        }
    }
    EXPECT_EQ(writers, std::size(kTraits)) << "a row for a writer that is gone";
}

}  // namespace
