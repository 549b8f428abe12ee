#include "editing/generalize.h"

#include <cmath>

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "core/types/type_set.h"
#include "editing/history_walk.h"
#include "editing/object_action.h"
#include "editing/point_actions.h"
#include "editing/undo.h"
#include "geometry/simplify.h"
#include "resources/string_ids.h"

namespace {

constexpr size_t kMinRingPoints = 3;

// Simplifies each stretch between two routing nodes by itself.
rgn_element_t Simplified(const rgn_element_t& element, float x_scale) {
    const float tolerance = LevelGridUnit(element.level);
    rgn_element_t result{.points = {element.points.front()}};
    if (!element.node_refs.empty())
        result.node_refs.push_back(element.NodeAt(0));
    std::vector<point_t> stretch;
    for (size_t first = 0, last = 1; last < element.points.size(); ++last) {
        if (!element.NodeAt(last) && last + 1 < element.points.size())
            continue;
        stretch.assign(element.points.begin() + first, element.points.begin() + last + 1);
        SimplifyPolyline(stretch, tolerance, x_scale);
        result.points.insert(result.points.end(), stretch.begin() + 1, stretch.end());
        while (!result.node_refs.empty() && result.node_refs.size() < result.points.size())
            result.node_refs.push_back(nullptr);
        if (!result.node_refs.empty())
            result.node_refs.back() = element.NodeAt(last);
        first = last;
    }
    return result;
}

bool RemainsRing(std::vector<point_t> points, size_t level) {
    g_Map.type_set->RoundPoints(g_Map.levels, level, points);
    return points.size() >= kMinRingPoints;
}

struct removed_t {
    int points = 0;
    int elements = 0;
    int objects = 0;
};

class CGeneralizePointsAction : public CWholeMapAction {
public:
    // The totals stay empty for a map without lines and polygons.
    explicit CGeneralizePointsAction(std::optional<removed_t>& removed) : removed_(removed) {}

    std::string GetName() const override { return "generalize all polylines and polygons"; }

    bool Execute() override {
        if (g_Map.objects[kPolyline].empty() && g_Map.objects[kPolygon].empty())
            return true;
        bool& changed = TrackChanges();
        removed_.emplace();
        SetStatusText(GetResString(IDS_GENERALIZING));
        const size_t total = g_Map.objects[kPolyline].size() + g_Map.objects[kPolygon].size();
        size_t done = 0;
        for (const rgn_kind_t kind : {kPolyline, kPolygon}) {
            for (rgn_t& object : g_Map.objects[kind]) {
                progress_range_t().Tick(done++, total);
                if (!object.IsDeleted() && !object.IsGpsItem())
                    Generalize(object, *removed_, changed);
            }
        }
        SortRgnListByArea(g_Map.objects[kPolygon]);
        SetStatusReady();
        return true;
    }

private:
    // Each element takes what it needs before it changes.
    static void Generalize(rgn_t& object, removed_t& removed, bool& changed) {
        const int before = removed.points + removed.elements;
        for (int i = 0; i < std::ssize(object.elements); ++i) {
            rgn_element_t& element = object.elements[i];
            if (element.deleted)
                continue;
            removed.points += static_cast<int>(GeneralizeElement(object, i, g_Map.x_scale, true));
            element.deleted = object.kind == kPolygon && element.points.size() < kMinRingPoints;
            removed.elements += element.deleted;
            changed = changed || removed.points + removed.elements != before;
        }
        if (object.CountElements() == 0) {
            changed = true;
            SetObjectDeleted(object, true);
            ++removed.objects;
        } else if (removed.points + removed.elements != before) {
            object.Refresh(g_Map, false);
        }
    }

    std::optional<removed_t>& removed_;
};

}  // namespace

float LevelGridUnit(size_t level) {
    constexpr int kDefaultBits = 24;
    const std::lock_guard lock(g_MapLock);
    return std::ldexp(180.0f, -(level < g_Map.levels.size() ? g_Map.levels[level].bits : kDefaultBits));
}

size_t GeneralizeElement(rgn_t& object, int index, float x_scale, bool in_place) {
    rgn_element_t& element = object.elements[index];
    if (element.points.size() <= 2)
        return 0;
    rgn_element_t simple = Simplified(element, x_scale);
    const size_t removed = element.points.size() - simple.points.size();
    if (removed == 0 || (!in_place && object.kind == kPolygon && !RemainsRing(simple.points, element.level)))
        return 0;
    if (in_place) {
        element.points = std::move(simple.points);
        element.node_refs = std::move(simple.node_refs);
    } else {
        SetElementPoints(object, index, std::move(simple.points), std::move(simple.node_refs));
    }
    return removed;
}

void GeneralizeObject(rgn_t& object, int level) {
    const undo_group_t group(ObjectActionName("generalize", object));
    for (int i = 0; i < std::ssize(object.elements); ++i) {
        if (!object.elements[i].deleted && object.elements[i].level == level)
            GeneralizeElement(object, i, g_Map.x_scale, false);
    }
}

void GeneralizeAllObjects() {
    std::optional<removed_t> removed;
    if (!PerformAction<CGeneralizePointsAction>(removed))
        return;
    ShowDoneWork(
        [&] {
            RedrawMap();
            if (removed) {
                ShowWarningBox("The number of deleted\n  points = %d\n  elements = %d\n  objects = %d.",
                               removed->points, removed->elements, removed->objects);
            }
        },
        "What was generalised stays generalised.");
}
