#include "shell/view/edited_object.h"

#include <map>

#include "core/types/type_set.h"
#include "geometry/predicates.h"
#include "shell/view/detail_levels.h"
#include "shell/view/hit_test.h"

namespace {

// The indexes of the elements that the view shows.
std::vector<int> DrawnElements(const rgn_t& object) {
    const shown_levels_t shown;
    std::vector<int> indexes;
    for (int i = 0; i < std::ssize(object.elements); ++i) {
        if (!object.elements[i].deleted && shown.Shows(object, object.elements[i].level))
            indexes.push_back(i);
    }
    return indexes;
}

bool IsPartedAt(const rg_node_t* node, point_t point) {
    const auto parted = g_PartedNodes.find(node);
    return parted != g_PartedNodes.end() && parted->second != point;
}

}  // namespace

rgn_t* GetEditedObject() {
    rgn_t* object = g_Selection.size() == 1 ? g_Selection.front().object : nullptr;
    return object && !object->IsGpsItem() && !object->IsDeleted() ? object : nullptr;
}

bool edit_hit_t::IsStillValid() const {
    return object && object == GetEditedObject() && element < std::ssize(object->elements) && !Element().deleted &&
           index < std::ssize(Element().points);
}

edited_line_t edit_hit_t::Line() const {
    return {Element().points, object->kind == kPolygon, Element().level, index, object};
}

bool edit_hit_t::CanDeleteVertex() const {
    return std::ssize(Element().points) > (object->kind == kPolygon ? 3 : 2);
}

bool edit_hit_t::CanSplitHere() const {
    return object->kind == kPolyline && 0 < index && index + 1 < std::ssize(Element().points);
}

std::optional<edit_hit_t> HitTestEditedVertex(int x, int y) {
    rgn_t* object = GetEditedObject();
    if (!object)
        return std::nullopt;
    for (const int element : DrawnElements(*object)) {
        const std::vector<point_t>& points = object->elements[element].points;
        const auto found = std::ranges::find_if(points, [x, y](point_t point) {
            const pixel_t pixel = MapToView(point);
            return std::abs(pixel.x - x) <= kVertexMarkRadius && std::abs(pixel.y - y) <= kVertexMarkRadius;
        });
        if (found != points.end())
            return edit_hit_t{{object, element, static_cast<int>(found - points.begin())}};
    }
    return std::nullopt;
}

std::optional<edit_hit_t> HitTestEditedSegment(int x, int y) {
    rgn_t* object = GetEditedObject();
    if (!object)
        return std::nullopt;
    for (const int element : DrawnElements(*object)) {
        auto hit = FindSegmentNear(object->elements[element].points, ViewToMap(x, y),
                                   kHitTolerancePx / g_PixelsPerDegree.y, ViewXScale(g_Map), object->kind == kPolygon);
        if (!hit)
            continue;
        if (const int level = GetEffectiveLevel(g_ViewScale); IsMapLevel(level))
            g_Map.type_set->RoundPoint(g_Map.levels, level, hit->nearest);
        return edit_hit_t{{object, element, static_cast<int>(hit->segment)}, hit->nearest};
    }
    return std::nullopt;
}

std::vector<vertex_mark_t> CollectVertexMarks(const rgn_t& object, pixel_t top_left, pixel_t bottom_right) {
    constexpr int kReach = 2 * kVertexMarkRadius + 1;
    std::vector<vertex_mark_t> marks;
    std::map<std::pair<int, int>, size_t> mark_of_pixel;
    for (const int index : DrawnElements(object)) {
        const rgn_element_t& element = object.elements[index];
        for (size_t i = 0; i < element.points.size(); ++i) {
            const pixel_t at = MapToView(element.points[i]);
            if (at.x < top_left.x - kReach || at.x > bottom_right.x + kReach || at.y < top_left.y - kReach ||
                at.y > bottom_right.y + kReach)
                continue;
            const auto [entry, is_new] = mark_of_pixel.try_emplace({at.x, at.y}, marks.size());
            if (is_new)
                marks.push_back({at, element.NodeAt(i), IsPartedAt(element.NodeAt(i), element.points[i])});
            marks[entry->second].starts_element |= i == 0;
        }
    }
    std::ranges::stable_sort(marks, {}, [](const vertex_mark_t& mark) { return mark.at.x; });
    return marks;
}
