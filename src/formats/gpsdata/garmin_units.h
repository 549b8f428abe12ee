// How Garmin's files and receivers give angles and colours.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

#include "core/color.h"
#include "core/numeric.h"

constexpr double kSemicirclesPerHalfTurn = 2147483648.0;

inline float SemicirclesToDegrees(int32_t semicircles) {
    return static_cast<float>(semicircles / kSemicirclesPerHalfTurn * 180);
}

// 180 degrees east, one more than the type holds, stays in the east.
inline int32_t DegreesToSemicircles(float degrees) {
    return RoundToInt(degrees * kSemicirclesPerHalfTurn / 180);
}

// The colours of the indexes from 1 on.
inline constexpr color_t kGarminColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                            0x808000, 0xC0C0C0, 0x606060, 0x0000FF, 0x00FF00, 0x00FFFF,
                                            0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

inline std::optional<color_t> GarminIndexToColor(uint32_t index) {
    if (index == 0 || index > std::size(kGarminColors))
        return std::nullopt;
    return kGarminColors[index - 1];
}
