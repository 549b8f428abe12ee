#include "core/types/type_set.h"

#include <algorithm>

#include "core/host.h"
#include "core/rgn.h"
#include "core/text_scan.h"
#include "core/types/builtin_type_sets.h"
#include "core/types/type_names.h"
#include "core/types/type_rows.h"
#include "resources/string_ids.h"

type_set_t g_NullTypeSet;
type_set_t g_GarminTypeSet;
type_set_t g_HoluxTypeSet;
type_set_t g_RussaTypeSet;
type_set_t g_NavitelTypeSet;

namespace {

// The generic record counts as a point, so its image is the first of the points' list.
void NumberTypes(type_set_t& set) {
    int index = 0;
    int images[kKindCount] = {};
    for (rgn_type_t& type : set.types) {
        type.owner = &set;
        type.index = index++;
        type.image_index = images[type.kind]++;
    }
}

}  // namespace

const rgn_type_t& type_set_t::FindType(uint16_t code, rgn_kind_t kind) const {
    const uint32_t key = TypeKey(code, kind);
    // The generic record has the lowest key, so there is always a record before the bound.
    const rgn_type_t& type = *std::prev(std::ranges::upper_bound(types, key, {}, &rgn_type_t::Key));
    return key <= type.range_end ? type : Generic();
}

void type_set_t::RoundPoint(const map_levels_t& levels, size_t level, point_t& point) const {
    SnapToGrid(levels, level, {&point, 1});
}

void type_set_t::RoundRect(const map_levels_t& levels, size_t level, rect_t& rect) const {
    point_t corners[] = {{rect.x0, rect.y0}, {rect.x1, rect.y1}};
    SnapToGrid(levels, level, std::span(corners));
    rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void type_set_t::RoundPoints(const map_levels_t& levels, size_t level, std::vector<point_t>& points) const {
    if (SnapToGrid(levels, level, points))
        points.erase(std::unique(points.begin(), points.end()), points.end());
}

void type_set_t::RoundPoints(const map_levels_t& levels, size_t level, rgn_element_t& element) const {
    if (SnapToGrid(levels, level, element.points))
        element.RemoveRepeatedPoints();
}

void InitTypeSets() {
    g_TypeKindNames = {GetResString(IDS_KIND_POINT), GetResString(IDS_KIND_POLYLINE), GetResString(IDS_KIND_POLYGON)};
    g_NullTypeSet.types = {GenericType()};
    InitGarminTypeSet(g_GarminTypeSet);
    InitHoluxTypeSet(g_HoluxTypeSet);
    InitRussaTypeSet(g_RussaTypeSet);
    InitNavitelTypeSet(g_NavitelTypeSet);
    for (type_set_t* set : g_TypeSets)
        NumberTypes(*set);
    LoadTypeNameFiles();
}

const type_set_t& FindTypeSet(std::string_view name) {
    for (const type_set_t* set : g_TypeSets) {
        if (EqualsNoCase(set->name, name))
            return *set;
    }
    return g_NullTypeSet;
}
