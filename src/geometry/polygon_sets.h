// The boolean operations on polygons in the map's coordinates.
#pragma once

#include <span>
#include <vector>

#include "core/coordinates.h"
#include "geometry/clipper.h"

struct contour_t {
    std::vector<point_t> points;
    bool hole = false;
};

using polygon_set_t = std::vector<contour_t>;

// ((subject op first operand) op second operand) and so on, rounded only at the end. No point of the result repeats
// the one before it, and every ring has an area.
polygon_set_t BooleanOperation(bool_op_t op, const polygon_set_t& subject, std::span<const polygon_set_t> operands);
