#include <algorithm>

#include "core/rgn.h"
#include "geometry/predicates.h"

bool rgn_element_t::IsInside(const rgn_element_t& outer) const {
    constexpr double kMinOuterArea = 1e-10;
    if (level != outer.level || outer.measure < kMinOuterArea || outer.measure < measure ||
        !outer.bbox.ContainsRect(bbox))
        return false;
    // The first point that is not on the boundary decides.
    for (const point_t point : points) {
        if (const containment_t side = PointInPolygon(outer.points, point); side != kOnBoundary)
            return side == kInside;
    }
    return false;
}

bool rgn_element_t::HasNode(const rg_node_t* node) const {
    return std::ranges::find(node_refs, node) != node_refs.end();
}

bool rgn_element_t::HasAnyNodeRef() const {
    return std::ranges::any_of(node_refs, [](const rg_node_t* node) { return node != nullptr; });
}

rg_node_t* rgn_element_t::NeighbourNode(size_t slot, bool forward) const {
    const auto count = std::ssize(node_refs);
    const int step = forward ? 1 : -1;
    for (auto i = static_cast<std::ptrdiff_t>(slot) + step; i >= 0 && i < count; i += step) {
        if (node_refs[i])
            return node_refs[i];
    }
    return nullptr;
}

void rgn_element_t::AddRefNodes() const {
    for (rg_node_t* node : node_refs) {
        if (node)
            ++node->ref_count;
    }
}

void rgn_element_t::ReleaseNodes() const {
    for (rg_node_t* node : node_refs) {
        if (node)
            --node->ref_count;
    }
}

void rgn_element_t::RemoveRepeatedPoints() {
    if (std::ranges::adjacent_find(points) == points.end())
        return;
    if (!node_refs.empty()) {
        rg_node_refs_t kept;
        for (size_t i = 0; i < points.size(); ++i) {
            if (i == 0 || points[i] != points[i - 1])
                kept.push_back(NodeAt(i));
            else if (!kept.back())
                kept.back() = NodeAt(i);
        }
        node_refs = std::move(kept);
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());
}
