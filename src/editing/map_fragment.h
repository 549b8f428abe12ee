// Selected objects as they travel through the clipboard, with the address items and routing nodes that they use.
//
// Numbers are little-endian and packed; a string or a list is led by its 32-bit count. The fields, in order:
//   the total size, the type set's name, the elevation unit (8 bits), the code page (16), the label coding (8);
//   levels: bits and range bits (8 each, padded to 32), the zoom;
//   countries: name, abbreviation;  regions: name, abbreviation, country;  cities: name, region;  zips: name;
//   nodes: id, external (8);
//   objects: type (16), kind, end level, flags (8 each), label, comment, extra text, city, zip, street, house number,
//     phone, route parameters (16), and a list of
//       for a point: level (8), x, y;
//       else: level, hole (8 each), a list of x, y; and for a polyline a list of nodes, empty or one for each point.
// One item names another by its position in the fragment's list.
#pragma once

#include <string>
#include <string_view>

#include "core/document.h"

constexpr uint32_t kNoFragmentItem = UINT32_MAX;
constexpr size_t kFragmentLevelPadding = 3;

// One object for each selected item that is live map data.
std::string WriteMapFragment(const map_t& map, const selection_t& selection);
// Fills an empty map. False for a damaged block; bytes beyond the total size do not matter.
bool ReadMapFragment(std::string_view block, map_t& map);
