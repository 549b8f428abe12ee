// Joining many maps at once.
#pragma once

#include <span>

#include "core/map.h"

// Like map_t::Merge of each source in turn, but the polygons are sorted and the roads renumbered only once. When
// memory runs out, the target holds the sources before the one that failed.
void MergeMaps(map_t& target, std::span<map_t> sources);
