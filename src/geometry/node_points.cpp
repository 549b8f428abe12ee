#include "geometry/node_points.h"

#include <algorithm>

std::vector<node_point_t> PointsToNodePoints(std::span<const point_t> points, std::span<rg_node_t* const> slots) {
    std::vector<node_point_t> result(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        result[i] = {points[i], i < slots.size() ? slots[i] : nullptr};
    return result;
}

std::vector<point_t> NodePointsToPoints(std::span<const node_point_t> points) {
    std::vector<point_t> result(points.size());
    std::ranges::transform(points, result.begin(), &node_point_t::point);
    return result;
}

counted_array<rg_node_t*> NodePointsToSlots(std::span<const node_point_t> points) {
    counted_array<rg_node_t*> slots(points.size());
    std::ranges::transform(points, slots.begin(), &node_point_t::node);
    return slots;
}

void RemoveDuplicateNodePoints(std::vector<node_point_t>& points) {
    points.erase(std::ranges::unique(points, {}, &node_point_t::point).begin(), points.end());
}
