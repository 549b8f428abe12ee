#include "geometry/node_points.h"

#include <algorithm>

#include "core/rgn.h"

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

rgn_element_t ElementOfNodePoints(std::span<const node_point_t> points, uint8_t level) {
    rgn_element_t element{.points = NodePointsToPoints(points), .level = level};
    if (std::ranges::any_of(points, [](const node_point_t& point) { return point.node != nullptr; }))
        element.node_refs = NodePointsToSlots(points);
    return element;
}

void RemoveDuplicateNodePoints(std::vector<node_point_t>& points) {
    for (size_t i = points.size(); i-- > 1;) {
        if (points[i - 1].point == points[i].point && !points[i - 1].node)
            points[i - 1].node = points[i].node;
    }
    // A cut that falls a rounding away from a node's vertex finds that node again: the same node twice in a row would
    // be a road of no length between them.
    const auto same = [](const node_point_t& a, const node_point_t& b) {
        return a.point == b.point || (a.node && a.node == b.node);
    };
    points.erase(std::ranges::unique(points, same).begin(), points.end());
}
