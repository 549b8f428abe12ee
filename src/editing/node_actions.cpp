#include "editing/node_actions.h"

#include <algorithm>

#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/object_action.h"
#include "editing/point_actions.h"
#include "editing/restriction_keeper.h"
#include "editing/undo.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"

namespace {

// Exchanges all the slots, so that Undo leaves none where there were none. A line that becomes a road gets the extra
// record in which a save keeps its id, made here so that the save need not make it at the edge of memory. The road's
// turn restrictions keep their passes through its nodes, or go with them.
class CSetRGNodeAction : public CObjectAction {
public:
    CSetRGNodeAction(rgn_t& object, int element, int index, rg_node_t* node)
        : CObjectAction("set routing node", object), element_(element), slots_(object.elements[element].node_refs) {
        slots_.resize(std::max<size_t>(object.elements[element].points.size(), index + 1));
        slots_[index] = node;
        if (std::ranges::count(slots_, nullptr) == std::ssize(slots_))
            slots_.clear();
        else if (!object.extra && !object.IsGpsItem())
            extra_ = std::make_unique<rgn_extra_t>();
        exchanges_extra_ = extra_ != nullptr;
    }

private:
    bool Prepare() override {
        restrictions_.Note(object_);
        return true;
    }

    void Exchange() override {
        std::swap(object_.elements[element_].node_refs, slots_);
        if (exchanges_extra_)
            std::swap(object_.extra, extra_);
        restrictions_.Exchange();
    }

    void Complete() override { restrictions_.Repoint({&object_}); }

    restriction_keeper_t restrictions_;
    int element_;
    rg_node_refs_t slots_;
    clone_ptr<rgn_extra_t> extra_;
    bool exchanges_extra_ = false;
};

}  // namespace

bool SetPointRGNode(rgn_t& object, int element, int index, rg_node_t* node) {
    return PerformAction<CSetRGNodeAction>(object, element, index, node);
}

coincident_points_t CollectCoincidentPoints(const rgn_t& object, int element, int index) {
    const std::lock_guard lock(g_MapLock);
    const uint8_t level = object.elements[element].level;
    const point_t place = object.elements[element].points[index];
    const auto tolerance = static_cast<float>(g_Map.type_set->GetUnitSize(g_Map.levels, level) / 2 / kMetresPerDegree);
    const auto is_near = [&](point_t point) { return PointsNear(point, place, tolerance, g_Map.x_scale); };
    // Twice as wide as needed, against rounding.
    const rect_t around = BoundsOf({&place, 1}).Inflated(2 * tolerance / std::abs(g_Map.x_scale), 2 * tolerance);

    coincident_points_t found;
    for (rgn_t& line : g_Map.objects[kPolyline]) {
        if (!line.bbox.Intersects(around) || line.IsDeleted() || line.IsGpsItem())
            continue;
        for (int e = 0; e < std::ssize(line.elements); ++e) {
            const rgn_element_t& other = line.elements[e];
            if (other.deleted || other.level != level)
                continue;
            if (const auto point = std::ranges::find_if(other.points, is_near); point != other.points.end()) {
                found.points.push_back({&line, e, static_cast<int>(point - other.points.begin())});
                if (!found.node)
                    found.node = found.points.back().Node();
            }
        }
    }
    return found;
}

bool CanConnectNodes(const rgn_t& object, int element, int index) {
    const coincident_points_t found = CollectCoincidentPoints(object, element, index);
    const auto is_connected = [&](const vertex_ref_t& vertex) { return found.node && vertex.Node() == found.node; };
    return found.points.size() > 1 && !std::ranges::all_of(found.points, is_connected);
}

void ConnectNodes(const rgn_t& object, int element, int index) {
    {
        const std::lock_guard lock(g_MapLock);
        const point_t place = object.elements[element].points[index];
        const coincident_points_t found = CollectCoincidentPoints(object, element, index);
        rg_node_t& node = found.node ? *found.node : g_Map.CreateRGNode();
        const undo_group_t group(GetResString(IDS_CONNECT_NODES));
        for (const vertex_ref_t& vertex : found.points) {
            SetPointRGNode(*vertex.object, vertex.element, vertex.index, &node);
            if (vertex.Point() != place)
                MovePointWithoutRedraw(*vertex.object, vertex.element, vertex.index, place);
        }
    }
    RedrawMap();
}

bool CanDisconnectNodes(const rgn_t& object, int element, int index) {
    const coincident_points_t found = CollectCoincidentPoints(object, element, index);
    return found.points.size() > 1 && found.node;
}

void DisconnectNodes(const rgn_t& object, int element, int index) {
    const coincident_points_t found = CollectCoincidentPoints(object, element, index);
    if (!found.node)
        return;
    {
        // Every pass of each road through the node: a ring closes there, a road that crosses itself passes twice.
        const undo_group_t group(GetResString(IDS_DISCONNECT_NODES));
        for (const vertex_ref_t& vertex : found.points) {
            const rg_node_refs_t& slots = vertex.object->elements[vertex.element].node_refs;
            for (int i = 0; i < std::ssize(slots); ++i) {
                if (slots[i] == found.node)
                    SetPointRGNode(*vertex.object, vertex.element, i, nullptr);
            }
        }
    }
    RedrawMap();
}
