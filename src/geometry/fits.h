// Exact fits of one output coordinate through control points. A transformation takes two: one for x, one for y.
#pragma once

#include <array>
#include <optional>

#include "core/coordinates.h"

// a x + b y + c.
struct affine_component_t {
    float a, b, c;
};

// a x + b y + c x y + k. In double, as far from the origin the terms nearly cancel.
struct bilinear_component_t {
    double a, b, c, k;
};

// Nothing when the points lie exactly on one line.
std::optional<affine_component_t> FitAffineComponent(const std::array<point_t, 3>& sources,
                                                     const std::array<float, 3>& targets);
// Nothing when the points do not determine the fit.
std::optional<bilinear_component_t> FitBilinearComponent(const std::array<point_t, 4>& sources,
                                                         const std::array<float, 4>& targets);
