// A map's identification, coding settings and zoom levels. The header's fields are named after the keys of the text
// format; most of them mean something only to the map compiler.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/fstring.h"

// The values of LblCoding.
constexpr int kLabelCoding6Bit = 6;
constexpr int kLabelCoding8Bit = 9;
constexpr int kLabelCodingMultiByte = 10;

// The values are stored in the settings.
enum elevation_unit_t : int32_t { kFeet, kMetres };
enum class preprocess_t : int32_t { kNone, kGeneralize, kFull };

struct map_header_t {
    fstring ID;
    fstring Name;
    uint16_t CodePage = 0;  // 0 when not given.
    int32_t LblCoding = kLabelCoding8Bit;
    elevation_unit_t Elevation = kFeet;
    preprocess_t Preprocess = preprocess_t::kFull;
    int32_t TreSize = 511;
    float TreMargin = 0;
    int32_t RgnLimit = 127;
    bool Transparent = false;
    bool POIIndex = true;
    bool POINumberFirst = true;
    bool POIZipFirst = true;
    bool MG = false;
    bool Numbering = false;
    bool Routing = false;
    fstring Copyright;
    std::map<fstring, fstring> other_keys;

    bool operator==(const map_header_t&) const = default;
    // Compares all but `other_keys`.
    bool Equals(map_header_t other) const {
        other.other_keys = other_keys;
        return *this == other;
    }
};

struct map_level_t {
    uint8_t bits = 0;  // One coordinate unit of the level is 360 / 2^bits degrees.
    uint8_t range_bits = 0;

    bool operator==(const map_level_t&) const = default;
};

// The most detailed first. The last level is the empty top of the map: no object may lie on it.
using map_levels_t = std::vector<map_level_t>;
