// The boolean operations on polygons, by a scan-beam clipper in double precision.
//
// A polygon is any number of rings, which may nest, overlap and cross themselves: the even-odd rule says what is
// inside. In a result the outer rings run clockwise and the holes the other way.
#pragma once

#include <vector>

enum bool_op_t { boDifference, boIntersection, boXor, boUnion };

struct clip_vertex_t {
    double x = 0;
    double y = 0;

    bool operator==(const clip_vertex_t&) const = default;
};

struct clip_contour_t {
    std::vector<clip_vertex_t> vertices;
    bool hole = false;  // Set in a result, and never read.
};

using clip_polygon_t = std::vector<clip_contour_t>;

clip_polygon_t ClipPolygons(const clip_polygon_t& subject, bool_op_t op, const clip_polygon_t& clip);
