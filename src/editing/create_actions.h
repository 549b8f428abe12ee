// The actions that make a new object, which they add to the selection.
#pragma once

#include <set>
#include <vector>

#include "core/rgn.h"

// The object has no type yet; a point lies at the first of the points. Redraws the map.
void CreateObject(std::vector<point_t> points, rgn_kind_t kind, int level);

// Copies a waypoint or track to each of the levels as map data. The selection grows: walk a copy of it.
bool ConvertWaypointOrTrack(const std::set<int>& levels, const rgn_t& proxy, rgn_kind_t kind);
