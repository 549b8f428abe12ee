// What the reader and the writer of the text map format must agree on.
#pragma once

#include <atomic>
#include <string_view>

#include "core/routing.h"
#include "core/types/type_set.h"

// The dialect in which objects are saved: [POI], [POLYLINE] and [POLYGON], or else [RGN10] to [RGN80]. It follows the
// last object read, and the user may change it.
inline std::atomic<bool> g_TxtPoiSections = true;

// Five decimals are about a metre, the finest grid of an ordinary map.
constexpr int kDefaultDecimals = 5;

// Stands between the name of a country or region and its abbreviation.
constexpr std::string_view kAbbreviationMark = "~[0x1d]";

// After a semicolon, these attach a file.
constexpr std::string_view kImageAttachment = "@IMAGE,";
constexpr std::string_view kFileAttachment = "@FILE,";

// In these sets the code of a point is a main type and a subtype of one byte each, and a "Type=" of one byte names the
// main type.
inline bool IsGarminFamily(const type_set_t& set) {
    return &set == &g_GarminTypeSet || &set == &g_NavitelTypeSet || &set == &g_RussaTypeSet;
}
constexpr int kSubtypeBits = 8;
constexpr unsigned kMaxSubtype = 0xFF;

// The values of "RouteParam=" that follow the speed class and the road class.
constexpr auto kRouteFlags = [] {
    std::array<route_param_t::field_t, 2 + route_param_t::kAccessCount> flags{route_param_t::kOneWay,
                                                                              route_param_t::kToll};
    for (int traffic = 0; traffic < route_param_t::kAccessCount; ++traffic)
        flags[2 + traffic] = route_param_t::Denied(traffic);
    return flags;
}();
