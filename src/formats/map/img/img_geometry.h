// Coordinates in compiled Garmin maps: units of 360 / 2^24 degrees, and the bit streams of lines and rings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/coordinates.h"

struct img_position_t {
    int32_t x = 0;
    int32_t y = 0;
};

// Only the low 24 bits count, as a signed number.
float ImgUnitsToDegrees(int32_t units);
int32_t ImgDeltaCoord(int shift, int16_t delta, int32_t base);

struct img_bit_stream_t {
    std::string_view bytes;
    uint8_t widths = 0;      // Of the longitude deltas in the low half, of the latitude deltas in the high one.
    bool extra_bit = false;  // Each point has a bit for routing.
    int shift = 0;           // From the level's units to the finest; at most 24.
};

// The start point and those that follow it; none for an empty stream. The whole line is moved by 360 degrees when that
// brings its start nearer to the centre longitude.
std::vector<point_t> DecodeImgPolyline(const img_bit_stream_t& stream, img_position_t start, float centre_longitude);
