// How many objects of each type a map holds, and how large they are. Waypoints, tracks and routes do not count.
#pragma once

#include <array>
#include <vector>

#include "core/map.h"

struct type_statistics_t {
    const rgn_type_t* type = nullptr;  // The generic record for a code that the set does not know.
    uint16_t code = 0;
    rgn_kind_t kind = kPoint;
    int count = 0;
    int64_t source_bytes = 0;
};

struct map_statistics_t {
    std::vector<type_statistics_t> types;  // The known ones, then the others; each by kind and code.
    std::array<int, kKindCount> objects = {};
    size_t vertices = 0;
    size_t max_element_vertices = 0;
    size_t max_object_elements = 0;
    size_t routing_links = 0;
    // These two are of the whole map.
    size_t routing_nodes = 0;
    size_t restrictions = 0;
};

// Of what shows on the level, which may be kAnyLevel. Recounts the references of the routing nodes.
map_statistics_t CollectMapStatistics(map_t& map, int level);
