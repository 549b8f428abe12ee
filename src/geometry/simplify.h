// Douglas-Peucker simplification: drops the points that lie nearer than a tolerance to the line that remains.
//
// Tolerances are in degrees of latitude; `x_scale` (see XScaleAt) turns differences of longitude into those.
#pragma once

#include <vector>

#include "core/coordinates.h"

// Both return the number of points removed. The two ends always stay.
size_t SimplifyPolyline(std::vector<point_t>& points, float tolerance, float x_scale);
size_t SimplifyPolylineRange(std::vector<point_t>& points, size_t first, size_t last, float squared_tolerance,
                             float x_scale);
