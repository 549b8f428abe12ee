#include "support/gps_edge_cases.h"

#include "core/ole_date.h"
#include "formats/gpsdata/gps_items.h"

namespace {

const double kStart = *ToOleDate({2006, 8, 5, 7, 0, 0});

point_t PlaceOf(size_t i) {
    return {37.6f + 0.0013f * static_cast<float>(i % 1000), 55.75f + 0.001f * static_cast<float>(i % 900)};
}

// Points a minute and a fifth of a second apart, each at the height and speed given; NAN for none.
rgn_t& AddTrack(map_t& map, const char* name, std::span<const float> heights, std::span<const float> speeds,
                bool with_milliseconds = true) {
    track_info_t info;
    std::vector<point_t> points;
    for (size_t i = 0; i < heights.size(); ++i) {
        track_point_info_t& data = info.point_data.emplace_back();
        const double seconds = with_milliseconds ? 60.2 * static_cast<double>(i) : 60.0 * static_cast<double>(i);
        data.time = kStart + (static_cast<double>(map.objects[kPolyline].size()) * 3600 + seconds) / kSecondsPerDay;
        data.has_milliseconds = with_milliseconds;
        if (!std::isnan(heights[i]))
            data.altitude = heights[i];
        if (!std::isnan(speeds[i % speeds.size()]))
            data.speed = speeds[i % speeds.size()];
        points.push_back(PlaceOf(i + 7 * map.objects[kPolyline].size()));
    }
    rgn_t& track = NewTrack(map, std::move(points), std::move(info));
    track.label = name;
    return track;
}

map_t TracksAsMany(size_t count) {
    map_t map;
    const float heights[] = {150, 152.5f};
    const float speeds[] = {12};
    for (size_t i = 0; i < count; ++i)
        AddTrack(map, Format("Leg %zu", i + 1).c_str(), heights, speeds);
    return map;
}

}  // namespace

std::vector<gps_edge_case_t> GpsEdgeCases(size_t slots) {
    constexpr float kNone = NAN;
    std::vector<gps_edge_case_t> cases;

    map_t edges;
    const float edge_heights[] = {100, -430, -5, 0, 5, 19.5f, 250.25f, 1400, 2000, kNone};
    const float edge_speeds[] = {10, 0, 12.5f, kNone, 400, 36, 5, 99.995f, 1000, 20};
    // One point that the receiver logged without a time.
    EnsureGpsInfo<track_info_t>(AddTrack(edges, "Edges", edge_heights, edge_speeds)).point_data[4].time.reset();
    cases.push_back({"heights and speeds at the edges", std::move(edges)});

    map_t coast;
    const float coast_heights[] = {0.5f, 5, 12.25f, 19.5f, 3};
    const float coast_speeds[] = {10, 25.5f, 30, 12, 0};
    AddTrack(coast, "Coast", coast_heights, coast_speeds, false);
    cases.push_back({"a ride near sea level", std::move(coast)});

    map_t named;
    const float climb[] = {150, 160.5f, 171};
    const float pace[] = {15, 18};
    for (const char* name : {"Morning", "Noon", "Evening ride home"})
        AddTrack(named, name, climb, pace);
    cases.push_back({"three named tracks", std::move(named)});

    cases.push_back({"as many tracks as it takes", TracksAsMany(slots ? slots : 4)});
    cases.push_back({"a track more than it takes", TracksAsMany(slots ? slots + 1 : 5)});

    map_t long_track;
    std::vector<float> heights(2600);
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = 100 + static_cast<float>(i % 50);
    const float speeds[] = {20, 22.5f};
    AddTrack(long_track, "Long", heights, speeds);
    cases.push_back({"more points than it takes", std::move(long_track)});

    map_t waypoints;
    const float waypoint_heights[] = {-430, -5, 0, 5, 19.5f, 1400, 9000, kNone};
    for (size_t i = 0; i < std::size(waypoint_heights); ++i) {
        waypoint_info_t info;
        if (!std::isnan(waypoint_heights[i]))
            info.altitude = waypoint_heights[i];
        if (i != 3)
            info.time = kStart + (60.25 * static_cast<double>(i)) / kSecondsPerDay;
        const point_t place = i == 5 ? point_t{-70.6625f, -33.45f} : PlaceOf(i);
        NewWaypoint(waypoints, place, std::move(info)).label = i == 5 ? "Spring in Chile" : Format("W%zu", i + 1);
    }
    cases.push_back({"waypoints at the edges", std::move(waypoints)});
    return cases;
}
