// The pairs of points with which the user says how the map is to be moved, and the transformations through them.
#pragma once

#include <array>
#include <optional>

#include "core/coordinates.h"
#include "geometry/transforms.h"

struct control_pair_t {
    bool set = false;
    point_t source;
    point_t target;

    bool operator==(const control_pair_t&) const = default;
};

constexpr int kMaxControlPairs = 6;
using control_pairs_t = std::array<control_pair_t, kMaxControlPairs>;

// Those of the transformation tool. Transforming the map moves their sources along, and Undo brings them back.
inline control_pairs_t g_ControlPairs;

enum transform_mode_t : int { tmShift, tmAffine, tmQuadratic };
constexpr int kTransformModeCount = 3;

// A mode uses the first so many pairs.
constexpr int ControlPairCount(transform_mode_t mode) {
    constexpr int kCounts[kTransformModeCount] = {1, 3, kMaxControlPairs};
    return kCounts[mode];
}

bool HasAllPairs(const control_pairs_t& pairs, transform_mode_t mode);
// Of those that are set.
bool ArePairsInside(const control_pairs_t& pairs, const rect_t& bounds);

affine_t FitShift(const control_pairs_t& pairs);
// Nothing when, as far as floats can tell, the sources do not determine the fit or the targets lie on one line.
std::optional<affine_t> FitAffine(const control_pairs_t& pairs);
std::optional<quadratic_t> FitQuadratic(const control_pairs_t& pairs);
