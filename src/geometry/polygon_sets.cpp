#include "geometry/polygon_sets.h"

#include "geometry/predicates.h"

namespace {

clip_polygon_t PolygonToClip(const polygon_set_t& polygon) {
    clip_polygon_t result;
    for (const contour_t& contour : polygon) {
        clip_contour_t& ring = result.emplace_back(clip_contour_t{.hole = contour.hole});
        ring.vertices.reserve(contour.points.size());
        for (const auto [x, y] : contour.points)
            ring.vertices.push_back({x, y});
    }
    return result;
}

polygon_set_t ClipToPolygon(const clip_polygon_t& polygon) {
    polygon_set_t result;
    for (const clip_contour_t& contour : polygon) {
        std::vector<point_t> ring;
        ring.reserve(contour.vertices.size());
        for (const auto [x, y] : contour.vertices)
            ring.push_back({static_cast<float>(x), static_cast<float>(y)});
        RemoveDuplicatePoints(ring);
        // Rounding collapses the slivers between edges that almost coincide.
        if (PolygonArea(ring) > 0)
            result.push_back({std::move(ring), contour.hole});
    }
    return result;
}

}  // namespace

polygon_set_t BooleanOperation(bool_op_t op, const polygon_set_t& subject, std::span<const polygon_set_t> operands) {
    clip_polygon_t result = PolygonToClip(subject);
    for (const polygon_set_t& operand : operands) {
        if (result.empty() && (op == boDifference || op == boIntersection))
            break;
        result = ClipPolygons(result, op, PolygonToClip(operand));
    }
    return ClipToPolygon(result);
}
