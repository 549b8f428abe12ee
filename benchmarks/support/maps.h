// Maps for the benchmarks that need no window.
#pragma once

#include <string>

#include "core/map.h"

std::string CityPath(double scale = 1);
// The city as a routable map: its roads meet at shared nodes, with ids, route parameters and turn restrictions.
std::string RoadsPath(double scale = 1);
// Loads and validates a file of any format.
void LoadMap(const std::string& path, map_t& map);
