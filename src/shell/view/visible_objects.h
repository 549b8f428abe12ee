// The objects that a picture of a part of the map has to consider.
#pragma once

#include <array>
#include <vector>

#include "core/map.h"

using object_refs_t = std::vector<const rgn_t*>;

// By kind and in list order: those whose box meets the rectangle, deleted ones too.
std::array<object_refs_t, kKindCount> FindObjectsInRect(const map_t& map, const rect_t& rect);
