#include "core/rgn.h"

#include <algorithm>

#include "core/document.h"
#include "core/types/type_set.h"
#include "geometry/predicates.h"

namespace {

// Moves a polygon whose area has changed behind all that are at least as large.
void MoveToSortedPlace(rgn_list_t& polygons, rgn_list_t::iterator moved) {
    const float area = moved->area;
    auto place = moved;
    while (place != polygons.begin() && std::prev(place)->area < area)
        --place;
    if (place == moved) {
        if (++place == polygons.end() || place->area <= area)
            return;
        while (place != polygons.end() && place->area >= area)
            ++place;
    }
    polygons.splice(place, polygons, moved);
}

struct farthest_t {
    point_t point;
    float squared_distance = 0;
};

farthest_t FarthestPoint(const rgn_t& object, point_t from, float x_scale) {
    farthest_t farthest{from};
    for (const rgn_element_t& element : object.elements) {
        if (element.deleted)
            continue;
        for (const point_t point : element.points) {
            const float dx = x_scale * (point.x - from.x);
            const float dy = point.y - from.y;
            if (const float distance = dx * dx + dy * dy; distance > farthest.squared_distance)
                farthest = {point, distance};
        }
    }
    return farthest;
}

}  // namespace

void rgn_t::SetType(const type_set_t& type_set, uint16_t code, rgn_kind_t new_kind) {
    type_code = code;
    kind = new_kind;
    type_record = &type_set.FindType(code, new_kind);
}

const rgn_type_t* rgn_t::GetType() const {
    if (IsTrack() || IsRoute() || (IsWaypoint() && !type_record))
        return &g_Map.type_set->Generic();
    return type_record;
}

bool rgn_t::HasType(rgn_kind_t wanted) const {
    const rgn_type_t* type = GetType();
    return type && (type->generic ? kind : type->kind) == wanted;
}

const rgn_extra_t& rgn_t::ExtraOrDefault() const {
    static const rgn_extra_t kDefault;
    return extra ? *extra : kDefault;
}

const rgn_element_t* rgn_t::FindElement(int n, int level) const {
    for (const rgn_element_t& element : elements) {
        if (!element.deleted && (level == kAnyLevel || element.level == level) && n-- == 0)
            return &element;
    }
    return nullptr;
}

rgn_element_t* rgn_t::FindElement(int n, int level) {
    return const_cast<rgn_element_t*>(std::as_const(*this).FindElement(n, level));
}

int rgn_t::CountElements() const {
    return static_cast<int>(std::ranges::count(elements, false, &rgn_element_t::deleted));
}

int rgn_t::CountOrigins() const {
    return static_cast<int>(std::ranges::count(origins, false, &rgn_origin_t::deleted));
}

void rgn_t::Refresh(map_t& map, bool resort) {
    Measure();
    for (const rgn_element_t& element : elements) {
        if (!element.deleted)
            map.max_points = std::max(map.max_points, element.points.size());
    }
    if (IsPolygon() && resort)
        MoveToSortedPlace(map.objects[kPolygon], position);
    map.bbox.ExtendByRect(bbox);
}

void rgn_t::Measure() {
    const bool polyline = IsPolyline();
    const bool polygon = IsPolygon();
    bbox = {};
    if (!elements.empty())
        area = 0;
    for (rgn_element_t& element : elements) {
        if (element.deleted)
            continue;
        element.bbox = BoundsOf(element.points);
        bbox.ExtendByRect(element.bbox);
        if (polyline) {
            element.measure = PolylineLength(element.points);
            element.hole = false;
        } else if (polygon) {
            element.measure = PolygonArea(element.points);
            area += element.hole ? -element.measure : element.measure;
        }
    }
    for (const rgn_origin_t& origin : origins) {
        if (!origin.deleted)
            bbox.ExtendByPoint(origin.point);
    }
    RefreshLabel();
}

void rgn_t::RefreshLabel() {
    extent = label.IsEmpty() ? 0 : SquaredExtent();
    if (const rgn_type_t* type = GetType(); type && !label.IsEmpty())
        type->prepare_label(*this);
}

float rgn_t::SquaredExtent() const {
    const auto first = std::ranges::find_if(
        elements, [](const rgn_element_t& element) { return !element.deleted && !element.points.empty(); });
    if (first == elements.end())
        return 0;
    const float x_scale = XScaleAt(first->points[0].y);
    const farthest_t one_end = FarthestPoint(*this, first->points[0], x_scale);
    return FarthestPoint(*this, one_end.point, x_scale).squared_distance;
}

void rgn_t::OrderHoles() {
    std::vector<rgn_element_t*> outers;
    std::vector<rgn_element_t*> holes;
    for (rgn_element_t& element : elements) {
        if (!element.deleted)
            (element.hole ? holes : outers).push_back(&element);
    }
    if (outers.empty() || holes.empty())
        return;

    counted_array<rgn_element_t> ordered;
    ordered.reserve(outers.size() + holes.size());
    for (rgn_element_t* ring : outers) {
        const rgn_element_t& outer = ordered.push_back(std::move(*ring));
        for (rgn_element_t*& hole : holes) {
            if (hole && hole->IsInside(outer))
                ordered.push_back(std::move(*std::exchange(hole, nullptr)));
        }
    }
    for (rgn_element_t* stray : holes) {
        if (stray)
            ordered.push_back(std::move(*stray));
    }
    elements = std::move(ordered);
}

bool rgn_t::HasRGNodes() const {
    return !IsGpsItem() && IsPolyline() && std::ranges::any_of(elements, [](const rgn_element_t& element) {
        return !element.deleted && element.HasAnyNodeRef();
    });
}

namespace {

// Calls visit(element, slot) for each pass of the road through the node that has a neighbour in that direction, in
// order, until it answers true.
template <typename Visit>
void ForEachPass(const rgn_t& road, const rg_node_t* node, bool forward, Visit visit) {
    if (!road.HasRGNodes())
        return;
    for (const rgn_element_t& element : road.elements) {
        for (size_t slot = 0; slot < element.node_refs.size() && !element.deleted; ++slot) {
            if (element.node_refs[slot] == node && element.NeighbourNode(slot, forward) && visit(element, slot))
                return;
        }
    }
}

}  // namespace

rg_node_t* rgn_t::NeighbourNode(const rg_node_t* node, bool forward, size_t place) const {
    rg_node_t* first = nullptr;
    rg_node_t* found = nullptr;
    size_t pass = 0;
    ForEachPass(*this, node, forward, [&](const rgn_element_t& element, size_t slot) {
        rg_node_t* neighbour = element.NeighbourNode(slot, forward);
        first = first ? first : neighbour;
        found = pass++ == place ? neighbour : nullptr;
        return found != nullptr;
    });
    return found ? found : first;
}

bool rgn_t::HasPass(const rg_node_t* node, bool forward, size_t place) const {
    size_t passes = 0;
    ForEachPass(*this, node, forward, [&](const rgn_element_t&, size_t) { return passes++ == place; });
    return passes > place;
}

std::optional<std::array<point_t, 2>> rgn_t::PassStart(const rg_node_t* node, bool forward, size_t place) const {
    std::optional<std::array<point_t, 2>> start;
    size_t pass = 0;
    ForEachPass(*this, node, forward, [&](const rgn_element_t& element, size_t slot) {
        if (pass++ != place)
            return false;
        start = {element.points[slot], element.points[forward ? slot + 1 : slot - 1]};
        return true;
    });
    return start;
}

namespace {

struct pass_t {
    size_t place;
    size_t distance;  // In nodes along the road.
};

std::optional<pass_t> FindNearestPass(const rgn_t& road, const rg_node_t* node, const rg_node_t* neighbour,
                                      bool forward) {
    std::optional<pass_t> best;
    size_t pass = 0;
    const int step = forward ? 1 : -1;
    ForEachPass(road, node, forward, [&](const rgn_element_t& element, size_t slot) {
        size_t distance = 0;
        for (auto i = static_cast<std::ptrdiff_t>(slot) + step; i >= 0 && i < std::ssize(element.node_refs);
             i += step) {
            const rg_node_t* next = element.node_refs[i];
            distance += next != nullptr;
            if (next == node)
                break;
            if (next == neighbour) {
                if (!best || distance < best->distance)
                    best = pass_t{pass, distance};
                break;
            }
        }
        ++pass;
        return best && best->distance == 1;
    });
    return best;
}

}  // namespace

std::optional<size_t> rgn_t::FindPass(const rg_node_t* node, const rg_node_t* neighbour, bool forward,
                                      bool next_only) const {
    const std::optional<pass_t> pass = FindNearestPass(*this, node, neighbour, forward);
    return pass && (!next_only || pass->distance == 1) ? std::optional(pass->place) : std::nullopt;
}

std::optional<rgn_t::node_order_t> rgn_t::GetNodeOrder(const rg_node_t* node, const rg_node_t* neighbour,
                                                       bool neighbour_first) const {
    const std::optional<pass_t> preferred = FindNearestPass(*this, node, neighbour, !neighbour_first);
    const std::optional<pass_t> other = FindNearestPass(*this, node, neighbour, neighbour_first);
    if (other && (!preferred || other->distance < preferred->distance))
        return node_order_t{!neighbour_first, other->place};
    if (preferred)
        return node_order_t{neighbour_first, preferred->place};
    return std::nullopt;
}
