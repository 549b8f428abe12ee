#include "shell/view/selection.h"

#include <set>

#include "core/host.h"
#include "core/out_of_memory.h"
#include "geometry/predicates.h"
#include "shell/view/detail_levels.h"
#include "shell/view/hit_test.h"
#include "shell/view/view_flags.h"

namespace {

selection_t::iterator FindSelectionItem(const selection_item_t& item) {
    return std::ranges::find_if(g_Selection, [&](const selection_item_t& other) { return other.IsSamePiece(item); });
}

// True when the item is selected afterwards.
bool Toggle(const selection_item_t& item) {
    if (const auto found = FindSelectionItem(item); found != g_Selection.end()) {
        g_Selection.erase(found);
        return false;
    }
    g_Selection.push_back(item);
    return true;
}

// Appends many objects or pieces, each offered once, without searching the selection for every one.
class selection_appender_t {
public:
    selection_appender_t() {
        for (const selection_item_t& item : g_Selection)
            selected_.emplace(item.object, item.index);
    }

    void Append(rgn_t& object, int index = kWholeObject) const {
        if (!selected_.contains({&object, index}))
            g_Selection.push_back({&object, index});
    }

private:
    std::set<std::pair<const rgn_t*, int>> selected_;
};

// Calls visit(index) for the object's drawn origins and elements in the rectangle, for as long as it returns true.
template <typename Visit>
void VisitPiecesInRect(const rgn_t& object, const rect_t& rect, const shown_levels_t& levels, Visit visit) {
    for (int i = 0; i < std::ssize(object.origins); ++i) {
        const rgn_origin_t& origin = object.origins[i];
        if (!origin.deleted && levels.Shows(object, origin.level) && rect.ContainsPoint(origin.point) && !visit(i))
            return;
    }
    for (int i = 0; i < std::ssize(object.elements); ++i) {
        const rgn_element_t& element = object.elements[i];
        if (!element.deleted && !element.points.empty() && element.bbox.Intersects(rect) &&
            levels.Shows(object, element.level) && PolylineTouchesRect(rect, element.points, object.kind == kPolygon) &&
            !visit(i))
            return;
    }
}

void SelectNextOfStack(const selection_t& hits) {
    const auto current = std::ranges::find_if(hits, IsSelected);
    if (hits.empty() || (hits.size() == 1 && current != hits.end()))
        g_Selection.clear();
    else if (current == hits.end() || current + 1 == hits.end())
        g_Selection = {hits.front()};
    else
        g_Selection = {current[1]};
}

void SelectUnlessOnSelection(const selection_t& hits) {
    if (hits.empty())
        g_Selection.clear();
    else if (std::ranges::none_of(hits, IsSelected))
        g_Selection = {hits.front()};
}

}  // namespace

bool IsSelected(const selection_item_t& item) {
    const std::lock_guard lock(g_MapLock);
    return FindSelectionItem(item) != g_Selection.end();
}

void ShowSelectionChange() {
    InvalidateMapView();
    UpdateCommandUI();
}

void ClearSelection() {
    if (g_Selection.empty())
        return;
    const std::lock_guard lock(g_MapLock);
    g_Selection.clear();
    ShowSelectionChange();
}

void SelectAllOfKind(bool objects, bool tracks, bool waypoints) {
    const auto accept = [=](const rgn_t& object) {
        return (objects && !object.IsGpsItem()) || (tracks && object.IsTrack()) || (waypoints && object.IsWaypoint());
    };
    const std::lock_guard lock(g_MapLock);
    // Built aside in one block of the size that it needs, and swapped in: when there is no room, the selection stays.
    size_t count = 0;
    g_Map.ForEachLiveObject([&](const rgn_t& object) { count += accept(object); });
    const memory_need_t need(count * sizeof(selection_item_t));
    selection_t selection;
    selection.reserve(count);
    g_Map.ForEachLiveObject([&](rgn_t& object) {
        if (accept(object))
            selection.push_back({&object});
    });
    g_Selection.swap(selection);
    ShowSelectionChange();
}

bool SelectAtPoint(int x, int y, bool add, bool parts, bool refresh) {
    selection_item_t item = HitTestView(x, y, nullptr);
    if (!parts)
        item.index = kWholeObject;
    const std::lock_guard lock(g_MapLock);
    const bool hit = !item.IsEmpty();
    if (add ? !hit : hit && IsSelected(item))
        return hit;
    if (!add)
        g_Selection.clear();
    const bool selected = hit && Toggle(item);
    if (refresh)
        ShowSelectionChange();
    return selected;
}

void SelectInRect(const rect_t& rect, bool add, bool parts) {
    const std::lock_guard lock(g_MapLock);
    if (!add)
        g_Selection.clear();
    const selection_appender_t appender;
    const shown_levels_t levels;
    for (const rgn_kind_t kind : {kPolygon, kPolyline, kPoint}) {
        for (rgn_t& object : g_Map.objects[kind]) {
            if (!object.bbox.Intersects(rect) || object.IsDeleted() || (object.IsGpsItem() && !g_ShowAttachments))
                continue;
            VisitPiecesInRect(object, rect, levels, [&](int index) {
                appender.Append(object, parts ? index : kWholeObject);
                return parts;
            });
        }
    }
}

void SelectObjects(const std::function<bool(const rgn_t&)>& accept) {
    const std::lock_guard lock(g_MapLock);
    const selection_appender_t appender;
    g_Map.ForEachLiveObject([&](rgn_t& object) {
        if (accept(object))
            appender.Append(object);
    });
}

void SelectByClick(const selection_t& hits, bool add) {
    const std::lock_guard lock(g_MapLock);
    if (!add)
        SelectNextOfStack(hits);
    else if (!hits.empty())
        Toggle(hits.front());
}

void SelectForDrag(const selection_t& hits, bool add) {
    const std::lock_guard lock(g_MapLock);
    if (!add)
        SelectUnlessOnSelection(hits);
    else if (!hits.empty() && !IsSelected(hits.front()))
        g_Selection.push_back(hits.front());
}

void SelectForMenu(const selection_t& hits, bool add) {
    const std::lock_guard lock(g_MapLock);
    if (!add)
        SelectUnlessOnSelection(hits);
    else if (!hits.empty())
        Toggle(hits.front());
}
