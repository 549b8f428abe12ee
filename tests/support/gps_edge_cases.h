// Tracks and waypoints at the edges of what GPS files hold: heights below 0, at 0, under 20 m and beyond any device's
// range, or none; times with milliseconds; speeds; several named tracks, and long names; more tracks and points than a
// device takes.
// The round-trip law of the writers and its outside judges share them.
#pragma once

#include <string>
#include <vector>

#include "core/map.h"

struct gps_edge_case_t {
    std::string name;
    map_t map;
};

// `slots` is the number of tracks that the format takes, or 0 for no limit: one case has that many, one a track more.
std::vector<gps_edge_case_t> GpsEdgeCases(size_t slots);
