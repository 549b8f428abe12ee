// Small waypoints, tracks and routes in the document.
#pragma once

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/ole_date.h"
#include "formats/gpsdata/gps_items.h"

// So many seconds after 2006-08-05 07:00 UTC.
inline double At(double seconds) {
    return *ToOleDate({2006, 8, 5, 7}) + seconds / kSecondsPerDay;
}

inline rgn_t& AddTrack(std::vector<point_t> points, std::vector<track_point_info_t> data, const char* name = "") {
    track_info_t info;
    info.point_data = std::move(data);
    rgn_t& track = NewTrack(g_Map, std::move(points), std::move(info));
    track.label = name;
    return track;
}

inline rgn_t& AddWaypoint(const char* name, std::optional<float> altitude, std::optional<float> temperature = {}) {
    waypoint_info_t info;
    info.altitude = altitude;
    info.temperature = temperature;
    rgn_t& waypoint = NewWaypoint(g_Map, {37, 55}, std::move(info));
    waypoint.label = name;
    return waypoint;
}

// Along the equator, a degree from point to point.
inline rgn_t& AddRoute(std::vector<rgn_t*> waypoints) {
    std::vector<point_t> points;
    for (size_t i = 0; i < waypoints.size(); ++i)
        points.push_back({static_cast<float>(i), 0});
    route_info_t info;
    info.route_points = std::move(waypoints);
    return NewRoute(g_Map, std::move(points), std::move(info));
}
