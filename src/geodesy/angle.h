// An angle by its sine and cosine.
#pragma once

#include <cmath>
#include <numbers>

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// In double: in single precision each of the radians, the sine and the cosine is up to a metre off on the ground.
struct angle_t {
    explicit angle_t(double degrees)
        : sin(std::sin(degrees * kRadiansPerDegree)), cos(std::cos(degrees * kRadiansPerDegree)) {}

    double sin;
    double cos;
};
