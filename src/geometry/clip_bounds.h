// The input of the clipper's sweep: the rings of both polygons, taken apart into chains of rising edges.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/clipper.h"

// A set of the two polygons.
using polygon_mask_t = uint8_t;
constexpr polygon_mask_t kClipPolygon = 1;
constexpr polygon_mask_t kSubjectPolygon = 2;
constexpr polygon_mask_t kBothPolygons = kClipPolygon | kSubjectPolygon;

// A chain from a local minimum up to where the ring turns level or down. Horizontal edges belong to no bound.
struct clip_bound_t {
    size_t first = 0;  // In clip_tables_t::vertices.
    size_t last = 0;
    polygon_mask_t polygon = 0;
};

struct clip_tables_t {
    std::vector<clip_vertex_t> vertices;
    // By the y of their first vertex, then from left to right.
    std::vector<clip_bound_t> bounds;
    // The distinct y of the vertices, rising: the borders of the scan beams.
    std::vector<double> beams;
};

// The change of x per unit of y.
inline double SlopeOf(const clip_vertex_t& bot, const clip_vertex_t& top) {
    return (top.x - bot.x) / (top.y - bot.y);
}

// Leaves out the rings whose boxes show that they cannot contribute.
clip_tables_t PrepareClip(const clip_polygon_t& subject, bool_op_t op, const clip_polygon_t& clip);
