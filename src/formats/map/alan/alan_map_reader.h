// Reads one CRD or ARD map: a header with the regions and cities, and a map record whose levels are made of cells, the
// cells of groups of one type, and the groups of objects. What lies beyond the end of the data is not read.
#pragma once

#include <string_view>

#include "core/map.h"
#include "formats/map/read_budget.h"

enum class alan_format_t { kCrd, kArd };

// The two formats have the same header.
bool IsAlanMap(std::string_view data);

void ReadAlanMap(alan_format_t format, std::string_view data, file_ref_t& file, read_budget_t& budget,
                 progress_range_t progress, map_t& map);
