// The course and the ground distance between two points of the map.
#pragma once

#include "core/coordinates.h"

// The initial great-circle course in degrees clockwise from north, from 0 to below 360. It is 0 for equal points.
float Azimuth(point_t from, point_t to);
// In metres. Good to a metre or two over 100 km.
float DistanceWgs84(point_t p1, point_t p2);
