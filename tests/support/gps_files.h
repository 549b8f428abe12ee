// GPS files for tests: exported, loaded, and put into words that a test can compare.
#pragma once

#include <string>
#include <string_view>

#include "core/map.h"

// By the format's id. The test fails unless the probe accepts the bytes and the load succeeds.
map_t LoadAs(std::string_view format, std::string_view bytes);
// Through the exporter's save dialog and a real file.
std::string ExportAs(std::string_view format, map_t& map);

// One line for each item: "W name|description|latitude,longitude|altitude|time". A track has its number of points and
// its last point there, and a route the names of its waypoints. Positions have four decimals and altitudes none.
std::string DescribeGpsItems(map_t& map);
