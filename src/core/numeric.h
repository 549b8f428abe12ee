// Conversions to integers that are defined for every input, and two small integer routines.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

// The largest integer not above the value. Values beyond the range of int saturate; NaN gives 0.
inline int FloorDoubleToInt(double value) {
    if (!(value > INT32_MIN))
        return std::isnan(value) ? 0 : INT32_MIN;
    if (value >= INT32_MAX)
        return INT32_MAX;
    const auto truncated = static_cast<int>(value);
    return truncated - (value < truncated);
}

inline int FloorFloatToInt(float value) {
    return FloorDoubleToInt(value);
}

// Halves round up.
inline int RoundToInt(double value) {
    return FloorDoubleToInt(value + 0.5);
}

inline int BitLength(uint32_t value) {
    return std::bit_width(value);
}

inline uint32_t IntSqrt(uint32_t value) {
    return static_cast<uint32_t>(std::sqrt(static_cast<double>(value)));
}
