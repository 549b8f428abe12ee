// Maps put together object by object, for tests of what no file can hold or no loader would let through.
#pragma once

#include <vector>

#include "core/map.h"

// A Garmin map with a header and levels of these bits, whose zooms count from 0.
map_t MapWithLevels(std::initializer_list<uint8_t> bits = {24, 22, 20});

// These leave the derived values to map_t::Validate or rgn_t::Refresh, as a loader does.
rgn_t& AddPoint(map_t& map, point_t point, uint8_t level = 0);
rgn_t& AddLine(map_t& map, std::vector<point_t> points, uint8_t level = 0);
rgn_t& AddPolygon(map_t& map, std::vector<point_t> ring, uint8_t level = 0);
// A line with one node slot for each point.
rgn_t& AddRoad(map_t& map, std::vector<point_t> points, rg_node_refs_t nodes);

std::vector<point_t> Square(point_t corner, float side);
