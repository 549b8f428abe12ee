// Joining many maps at once.
#pragma once

#include <span>

#include "core/map.h"

// Like map_t::Merge of each source in turn, but the whole map is sorted and renumbered only once.
void MergeMaps(map_t& target, std::span<map_t> sources);
