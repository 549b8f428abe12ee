#include <atomic>
#include <unordered_set>

#include "core/map.h"

namespace {

std::atomic<uint64_t> g_NodeSerial = 0;

bool IsRoutable(const rgn_t& polyline) {
    return !polyline.IsDeleted() && !polyline.IsGpsItem();
}

// The next id above the highest. A file may use the very highest number; counting then starts anew, and the caller
// passes over the ids in use.
int32_t NextRoadId(int32_t& max_id) {
    return max_id = max_id == INT32_MAX ? 1 : max_id + 1;
}

}  // namespace

bool restriction_t::IsValid() const {
    return node && node->ref_count != 0 && road_from && !road_from->IsDeleted() && road_to && !road_to->IsDeleted();
}

rg_node_t& map_t::AddRGNode(uint32_t id) {
    max_node_id = std::max(max_node_id, id);
    return rg_nodes.emplace_back(rg_node_t{.id = id, .serial = ++g_NodeSerial});
}

rg_node_t& map_t::Join(rg_node_draft_t& draft) noexcept {
    draft->id = ++max_node_id;
    draft->serial = ++g_NodeSerial;
    rg_nodes.splice(rg_nodes.end(), draft.item_);
    return rg_nodes.back();
}

restriction_t& map_t::AddRestriction(rg_node_t& node) {
    return restrictions.emplace(&node, restriction_t{.node = &node})->second;
}

void map_t::SetRoadId(rgn_t& road, int32_t id) {
    road.GetExtra().road_id = id;
    max_road_id = std::max(max_road_id, id);
}

void map_t::RefreshRGNodes(bool force) {
    if ((!force && !routing_dirty) || rg_nodes.empty())
        return;
    for (rg_node_t& node : rg_nodes) {
        node.ref_count = 0;
        node.restricted = false;
    }
    for (const rgn_t& polyline : objects[kPolyline]) {
        if (!IsRoutable(polyline))
            continue;
        for (const rgn_element_t& element : polyline.elements) {
            if (!element.deleted)
                element.AddRefNodes();
        }
    }
    for (const auto& [node, restriction] : restrictions) {
        if (restriction.IsValid())
            restriction.node->restricted = true;
    }
    routing_dirty = false;
}

void map_t::RenumberRGNodes() {
    std::unordered_set<uint32_t> used;
    for (rg_node_t& node : rg_nodes) {
        while (node.ref_count != 0 && !used.insert(node.id).second)
            node.id = ++max_node_id;
    }
}

void map_t::RenumberRoadIds() {
    std::unordered_set<int32_t> used;
    for (rgn_t& polyline : objects[kPolyline]) {
        if (!IsRoutable(polyline) || (polyline.ExtraOrDefault().road_id == kNoRoadId && !polyline.HasRGNodes()))
            continue;
        int32_t& id = polyline.GetExtra().road_id;
        while (id == kNoRoadId || !used.insert(id).second)
            id = NextRoadId(max_road_id);
    }
}
