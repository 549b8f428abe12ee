// The steps of map_t::Merge that serve on their own, to add one map's content to another and leave the rest as it is.
#pragma once

#include "core/map.h"

// Deletes each address item of the source that repeats one of the target, or an earlier one of its own, and re-points
// its users. The target does not change; the source must then be moved into it.
void ShareAddressItems(map_t& target, map_t& source);

// Countries, regions, cities, zips and highways.
void MoveAddressItems(map_t& target, map_t& source);
// Keeps the order of creation, the polygons' order by area, and the target's bounds. The polygons of both maps must be
// in order of area.
void MoveObjects(map_t& target, map_t& source) noexcept;
// With their restrictions. The nodes are recounted, and those whose id is taken get a new one.
void MoveRoutingNodes(map_t& target, map_t& source);
