#include "editing/point_actions.h"

#include <algorithm>
#include <optional>

#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"
#include "editing/selection_actions.h"
#include "editing/undo.h"
#include "resources/string_ids.h"

namespace {

// The points from `first` up to `end`, with their nodes.
rgn_element_t PartOf(const rgn_element_t& whole, size_t first, size_t end) {
    rgn_element_t part{.points = {whole.points.begin() + first, whole.points.begin() + end}, .level = whole.level};
    for (size_t i = first; i < end && !whole.node_refs.empty(); ++i)
        part.node_refs.push_back(whole.NodeAt(i));
    return part;
}

// Slots without a node would be saved as a bare key.
void DropUnusedSlots(rgn_element_t& element) {
    if (!element.HasAnyNodeRef())
        element.node_refs.clear();
}

// Gives an element other points and nodes, and holds the version that is not in the map. The road's turn restrictions
// keep their passes through its nodes, or go with them.
class CReplacePointsAction : public CObjectAction {
protected:
    CReplacePointsAction(const char* verb, rgn_t& object, int element)
        : CObjectAction(verb, object), element_(element) {}

    // Turns a copy of the element, which has no slots or one for each point, into the new version.
    virtual void Edit(rgn_element_t& copy) = 0;

    bool Prepare() override {
        restrictions_.Note(object_);
        other_ = PartOf(Element(), 0, Element().points.size());
        Edit(other_);
        DropUnusedSlots(other_);
        return true;
    }

    void Exchange() override {
        std::swap(Element().points, other_.points);
        std::swap(Element().node_refs, other_.node_refs);
        RefreshObject(object_);
        restrictions_.Exchange();
    }

    void Complete() override { restrictions_.Repoint({&object_}); }

    restriction_keeper_t restrictions_;

private:
    rgn_element_t& Element() { return object_.elements[element_]; }

    int element_;
    rgn_element_t other_;
};

class CSetElementPointsAction : public CReplacePointsAction {
public:
    CSetElementPointsAction(rgn_t& object, int element, std::vector<point_t> points, rg_node_refs_t nodes, bool snap)
        : CReplacePointsAction("change points of", object, element),
          points_(std::move(points)),
          nodes_(std::move(nodes)),
          snap_(snap) {}

private:
    void Edit(rgn_element_t& copy) override {
        copy.points = std::move(points_);
        copy.node_refs = std::move(nodes_);
        if (!copy.node_refs.empty())
            copy.node_refs.resize(copy.points.size());
        if (snap_)
            g_Map.type_set->RoundPoints(g_Map.levels, copy.level, copy);
        else
            copy.RemoveRepeatedPoints();
    }

    std::vector<point_t> points_;
    rg_node_refs_t nodes_;
    bool snap_;
};

class CAddPointAction : public CReplacePointsAction {
public:
    CAddPointAction(rgn_t& object, int element, int after, point_t point)
        : CReplacePointsAction("add point", object, element), index_(after + 1), point_(point) {}

private:
    void Edit(rgn_element_t& copy) override {
        copy.points.insert(copy.points.begin() + index_, point_);
        if (!copy.node_refs.empty())
            copy.node_refs.insert(copy.node_refs.begin() + index_, nullptr);
    }

    int index_;
    point_t point_;
};

class CDeletePointAction : public CReplacePointsAction {
public:
    CDeletePointAction(rgn_t& object, int element, int index)
        : CReplacePointsAction("delete point", object, element), index_(index) {}

private:
    void Edit(rgn_element_t& copy) override {
        copy.points.erase(copy.points.begin() + index_);
        if (!copy.node_refs.empty())
            copy.node_refs.erase(copy.node_refs.begin() + index_);
    }

    int index_;
};

class CSplitPolylineAction : public CReplacePointsAction {
public:
    CSplitPolylineAction(rgn_t& object, int element, int index)
        : CReplacePointsAction("split polyline", object, element), index_(index) {}

private:
    // The new line, and the node that joins it to the old one, are made whole before they join the map.
    void Edit(rgn_element_t& copy) override {
        rgn_element_t second = PartOf(copy, index_, copy.points.size());
        copy = PartOf(copy, 0, index_ + 1);
        std::optional<rg_node_draft_t> joint;
        if (copy.HasAnyNodeRef() && !copy.node_refs.back())
            copy.node_refs.back() = second.node_refs.front() = &*joint.emplace();
        DropUnusedSlots(second);

        rgn_draft_t draft = DraftObjectLike(object_, object_.kind);
        draft->elements.push_back(std::move(second));
        draft->SetFlag(kRgnDirIndicator, object_.HasFlag(kRgnDirIndicator));
        if (joint)
            g_Map.Join(*joint);
        created_ = &g_Map.Join(draft);
        RefreshObject(*created_);
    }

    void Exchange() override {
        CReplacePointsAction::Exchange();
        is_split_ = !is_split_;
        SetObjectDeleted(*created_, !is_split_);
    }

    void Complete() override { restrictions_.Repoint({&object_, created_}); }

    int index_;
    bool is_split_ = false;
    rgn_t* created_ = nullptr;
};

class CReversePointsAction : public CEditAction {
public:
    CReversePointsAction(rgn_t& object, int element) : object_(object), element_(element) {}

    std::string GetName() const override { return ObjectActionName("reverse points", object_); }

    bool Execute() override {
        restrictions_.Note(object_);
        Reverse();
        restrictions_.Repoint({&object_});
        return true;
    }

    void Undo() override {
        Reverse();
        restrictions_.Exchange();
    }

    void Redo() override { Undo(); }

private:
    void Reverse() {
        rgn_element_t& element = object_.elements[element_];
        std::ranges::reverse(element.points);
        if (!element.node_refs.empty())
            element.node_refs.resize(element.points.size());
        std::ranges::reverse(element.node_refs);
    }

    rgn_t& object_;
    int element_;
    restriction_keeper_t restrictions_;
};

class CMovePointAction : public CObjectAction {
public:
    CMovePointAction(rgn_t& object, int element, int index, point_t to)
        : CObjectAction("move node", object), element_(element), index_(index), point_(to) {}

private:
    void Exchange() override {
        std::swap(object_.elements[element_].points[index_], point_);
        RefreshObject(object_);
    }

    int element_;
    int index_;
    point_t point_;
};

// The points of a node need not lie together: moving a whole road pulls them apart.
void MoveNode(const rg_node_t& node, int level, point_t to) {
    const undo_group_t group(GetResString(IDS_MOVE_NODES));
    for (rgn_t& line : g_Map.objects[kPolyline]) {
        if (line.IsDeleted() || line.IsGpsItem())
            continue;
        for (int e = 0; e < std::ssize(line.elements); ++e) {
            const rgn_element_t& element = line.elements[e];
            if (element.deleted || element.level != level || !element.HasNode(&node))
                continue;
            for (int i = 0; i < std::ssize(element.points); ++i) {
                if (element.NodeAt(i) == &node)
                    PerformAction<CMovePointAction>(line, e, i, to);
            }
        }
    }
}

// The live elements of polylines that the selection covers, each once. Tracks and routes are left out: their records
// of times, heights and waypoints would not follow the points.
std::vector<std::pair<rgn_t*, int>> SelectedLines() {
    std::vector<std::pair<rgn_t*, int>> lines;
    for (const selection_item_t& item : DistinctSelection()) {
        rgn_t* const line = item.object;
        if (!line || line->kind != kPolyline || line->IsGpsItem())
            continue;
        for (int i = 0; i < std::ssize(line->elements); ++i) {
            if (!line->elements[i].deleted && (item.index == kWholeObject || item.index == i))
                lines.emplace_back(line, i);
        }
    }
    return lines;
}

bool CloseElement(rgn_t& object, int index) {
    const rgn_element_t& element = object.elements[index];
    return CanClosePolylineElement(element) &&
           PerformAction<CAddPointAction>(object, index, static_cast<int>(element.points.size()) - 1,
                                          element.points[0]);
}

}  // namespace

bool SetElementPoints(rgn_t& object, int element, std::vector<point_t> points, rg_node_refs_t nodes) {
    return PerformAction<CSetElementPointsAction>(object, element, std::move(points), std::move(nodes), true);
}

bool SetExactElementPoints(rgn_t& object, int element, std::vector<point_t> points, rg_node_refs_t nodes) {
    return PerformAction<CSetElementPointsAction>(object, element, std::move(points), std::move(nodes), false);
}

void ReversePoints(rgn_t& object, int element) {
    PerformAction<CReversePointsAction>(object, element);
}

bool SplitPolyline(rgn_t& object, int element, int index) {
    return index > 0 && index + 1 < std::ssize(object.elements[element].points) &&
           PerformAction<CSplitPolylineAction>(object, element, index);
}

void MovePointWithoutRedraw(rgn_t& object, int element, int index, point_t to) {
    const std::lock_guard lock(g_MapLock);
    if (element >= std::ssize(object.elements))
        return;
    if (const rg_node_t* node = object.GetNodeRef(element, index); node && object.HasRGNodes())
        MoveNode(*node, object.elements[element].level, to);
    else
        PerformAction<CMovePointAction>(object, element, index, to);
}

void AddPoint(rgn_t& object, int element, int index, point_t point) {
    PerformAction<CAddPointAction>(object, element, index, point);
    RedrawMap();
}

void DeletePoint(rgn_t& object, int element, int index) {
    PerformAction<CDeletePointAction>(object, element, index);
    RedrawMap();
}

void MovePoint(rgn_t& object, int element, int index, point_t to) {
    MovePointWithoutRedraw(object, element, index, to);
    RedrawMap();
}

void ClosePolylineElement(rgn_t& object, int element) {
    if (CloseElement(object, element))
        RedrawMap();
}

bool CanClosePolylineElement(const rgn_element_t& element) {
    return element.points.size() >= 3 && element.points.front() != element.points.back();
}

bool CanReversePolylines() {
    return !SelectedLines().empty();
}

void ReverseSelectedPolylines() {
    const undo_group_t group("reverse polyline(s)");
    for (const auto& [line, element] : SelectedLines())
        ReversePoints(*line, element);
}

bool CanClosePolylines() {
    return std::ranges::any_of(
        SelectedLines(), [](const auto& line) { return CanClosePolylineElement(line.first->elements[line.second]); });
}

void CloseSelectedPolylines() {
    {
        const undo_group_t group("close polyline(s)");
        for (const auto& [line, element] : SelectedLines())
            CloseElement(*line, element);
    }
    RedrawMap();
}
