#include "editing/mapops/remove_holes.h"

#include "editing/mapops/map_walk.h"
#include "editing/undo.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"

namespace {

// Whether the way from a vertex of a clockwise ring to the target starts into the ring. The bridges made so far have
// doubled some vertices, and only one of the two copies faces the hole.
bool FacesInwards(std::span<const point_t> ring, size_t vertex, point_t target) {
    const point_t cur = ring[vertex];
    const point_t prev = ring[(vertex + ring.size() - 1) % ring.size()];
    const point_t next = ring[(vertex + 1) % ring.size()];
    const auto angle = [&](point_t p) { return static_cast<float>(std::atan2(double{p.y - cur.y}, p.x - cur.x)); };
    const auto turn_from_prev = [&](point_t p) {
        const float turn = angle(p) - angle(prev);
        return turn < 0 ? turn + 2 * kPiFloat : turn;
    };
    return next == prev || turn_from_prev(target) <= turn_from_prev(next);
}

// The nearest vertex that faces the target from no further south; one whose bridge crosses the ring only for want of
// another.
std::optional<size_t> FindBridgePoint(const rgn_element_t& outer, point_t target) {
    const float reach = 2 * (outer.bbox.Width() * outer.bbox.Width() + outer.bbox.Height() * outer.bbox.Height());
    std::vector<std::pair<float, size_t>> untried;
    for (size_t i = 0; i < outer.points.size(); ++i) {
        const float dx = outer.points[i].x - target.x;
        const float dy = outer.points[i].y - target.y;
        if (const float distance = dx * dx * g_Map.x_scale * g_Map.x_scale + dy * dy; dy >= 0 && distance < reach)
            untried.emplace_back(distance, i);
    }
    std::optional<size_t> crossing;
    std::ranges::make_heap(untried, std::greater());
    for (; !untried.empty(); untried.pop_back()) {
        std::ranges::pop_heap(untried, std::greater());
        const auto [distance, vertex] = untried.back();
        if (distance == 0)
            return vertex;
        if (!FacesInwards(outer.points, vertex, target))
            continue;
        if (!SegmentCrossesPolyline(outer.points[vertex], target, outer.points, true))
            return vertex;
        crossing = crossing.value_or(vertex);
    }
    return crossing;
}

void BridgeHole(rgn_element_t& outer, std::vector<point_t> hole) {
    if (IsClockwise(hole))
        std::ranges::reverse(hole);
    std::ranges::rotate(hole, std::ranges::max_element(hole, {}, &point_t::y));
    if (const auto vertex = FindBridgePoint(outer, hole.front())) {
        hole.insert(hole.end(), {hole.front(), outer.points[*vertex]});
        outer.points.insert(outer.points.begin() + *vertex + 1, hole.begin(), hole.end());
    }
}

// From north to south, so that no bridge crosses a hole that is still to come. False when none lies in the ring.
// `changed` is set before the ring changes.
bool JoinHoles(rgn_element_t& outer, std::span<rgn_element_t> candidates, bool& changed) {
    std::vector<rgn_element_t*> holes;
    for (rgn_element_t& hole : candidates) {
        if (!hole.deleted && hole.IsInside(outer))
            holes.push_back(&hole);
    }
    if (holes.empty())
        return false;
    changed = true;
    if (!IsClockwise(outer.points))
        std::ranges::reverse(outer.points);
    std::ranges::stable_sort(holes, std::greater(), [](const rgn_element_t* hole) { return hole->bbox.y1; });
    for (rgn_element_t* hole : holes) {
        BridgeHole(outer, hole->points);
        hole->deleted = true;
    }
    return true;
}

void JoinHolesOfPolygon(rgn_t& polygon, bool& map_changed) {
    const auto is_outer = [](const rgn_element_t& ring) { return !ring.deleted && !ring.hole; };
    bool changed = false;
    for (auto outer = std::ranges::find_if(polygon.elements, is_outer); outer != polygon.elements.end();) {
        const auto next_outer = std::find_if(outer + 1, polygon.elements.end(), is_outer);
        changed |= JoinHoles(*outer, {outer + 1, next_outer}, map_changed);
        outer = next_outer;
    }
    if (changed) {
        polygon.Refresh(g_Map, false);
        polygon.SetFlag(kRgnModified);
    }
}

class CRemoveHolesAction : public CWholeMapAction {
public:
    std::string GetName() const override { return "merge inner polygons"; }

    bool Execute() override {
        bool& changed = TrackChanges();
        const status_scope_t status(IDS_REMOVING_HOLES);
        ForEachMapObject({kPolygon}, [&](rgn_t& polygon) { JoinHolesOfPolygon(polygon, changed); });
        return true;
    }
};

}  // namespace

void RemoveHoles() {
    PerformAction<CRemoveHolesAction>();
    RedrawMap();
}
