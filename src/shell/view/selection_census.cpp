#include "shell/view/selection_census.h"

#include "core/document.h"
#include "core/types/type_set.h"

namespace {

void CountMapObject(const rgn_t& object, bool whole, selection_census_t& census) {
    ++census.map_objects;
    if (!whole) {
        census.polyline_elements += object.IsPolyline();
        return;
    }
    ++census.whole_objects;
    census.whole_polylines += object.IsPolyline();
    census.whole_polygons += object.IsPolygon();
    census.whole_indexed_points += g_Map.type_set->IsIndexedPoi(object);
}

const selection_item_t* SingleSelectedObject() {
    return g_Selection.size() == 1 && g_Selection.front().object ? &g_Selection.front() : nullptr;
}

}  // namespace

selection_census_t TakeSelectionCensus() {
    const std::lock_guard lock(g_MapLock);
    selection_census_t census;
    for (const selection_item_t& item : g_Selection) {
        census.images += item.image && !item.image->removed;
        census.height_maps += item.height_map && !item.height_map->removed;
        if (!item.object || item.object->IsDeleted())
            continue;
        if (item.object->IsGpsItem())
            ++(item.object->IsWaypoint() ? census.waypoints : census.gps_lines);
        else
            CountMapObject(*item.object, item.index == kWholeObject, census);
    }
    return census;
}

bool IsOneWholeObjectSelected() {
    const selection_item_t* item = SingleSelectedObject();
    return item && item->index == kWholeObject;
}

bool IsOnePieceOfManySelected() {
    const selection_item_t* item = SingleSelectedObject();
    return item && item->index != kWholeObject && item->object->CountElements() != 1 &&
           item->object->CountOrigins() != 1;
}
