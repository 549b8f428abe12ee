// Affine and second-order transformations of the plane. A new one is the identity.
#pragma once

#include <optional>

#include "core/coordinates.h"

// x' = m0 x + m1 y + m4, y' = m2 x + m3 y + m5.
struct affine_t {
    float m0 = 1, m1 = 0, m2 = 0, m3 = 1;
    float m4 = 0, m5 = 0;

    bool operator==(const affine_t&) const = default;

    [[nodiscard]] point_t Apply(point_t point) const;
    // First `inner`, then this one.
    [[nodiscard]] affine_t Compose(const affine_t& inner) const;
    // Nothing when this one flattens the plane.
    [[nodiscard]] std::optional<affine_t> Invert() const;
};

// x' = m0 x + m1 y + m4 + m6 x^2 + m7 x y + m8 y^2, y' = m2 x + m3 y + m5 + m9 x^2 + m10 x y + m11 y^2.
// In double: far from the origin the terms are large and nearly cancel.
struct quadratic_t {
    double m0 = 1, m1 = 0, m2 = 0, m3 = 1;
    double m4 = 0, m5 = 0;
    double m6 = 0, m7 = 0, m8 = 0;
    double m9 = 0, m10 = 0, m11 = 0;

    [[nodiscard]] point_t Apply(point_t point) const;
};
