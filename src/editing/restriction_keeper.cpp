#include "editing/restriction_keeper.h"

#include <algorithm>
#include <ranges>

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"

namespace {

// The road's nodes that have restrictions, each once.
std::vector<rg_node_t*> RestrictedNodes(const rgn_t& road) {
    std::vector<rg_node_t*> nodes;
    for (const rgn_element_t& element : road.elements) {
        for (rg_node_t* node : element.node_refs) {
            if (!element.deleted && node && g_Map.restrictions.contains(node) && std::ranges::count(nodes, node) == 0)
                nodes.push_back(node);
        }
    }
    return nodes;
}

}  // namespace

void restriction_keeper_t::Note(const rgn_t& road) {
    for (rg_node_t* node : RestrictedNodes(road)) {
        const auto note = [&](restriction_t& restriction, bool leaving, rgn_t* named, bool dir, uint16_t place) {
            // Traffic that comes in the order of the points comes from the node before.
            const bool forward = dir == leaving;
            if (const rg_node_t* neighbour = named == &road ? road.NeighbourNode(node, forward, place) : nullptr) {
                const bool on_loop = road.NeighbourNode(node, !forward, place) == neighbour;
                arms_.push_back({&restriction, leaving, neighbour, on_loop, named, dir, place});
            }
        };
        for (auto [entry, end] = g_Map.restrictions.equal_range(node); entry != end; ++entry) {
            restriction_t& restriction = entry->second;
            note(restriction, false, restriction.road_from, restriction.from_dir, restriction.from_place);
            note(restriction, true, restriction.road_to, restriction.to_dir, restriction.to_place);
        }
    }
    if (arms_.empty())
        return;
    for (const rgn_element_t& element : road.elements) {
        for (const rg_node_t* node : element.node_refs) {
            if (!element.deleted && node)
                old_nodes_.push_back(node);
        }
    }
    std::ranges::sort(old_nodes_, std::less<>());
    old_nodes_.erase(std::ranges::unique(old_nodes_).begin(), old_nodes_.end());
}

void restriction_keeper_t::Repoint(std::span<rgn_t* const> roads) {
    for (arm_t& arm : arms_)
        arm.Repoint(roads, old_nodes_);
    Exchange();
}

void restriction_keeper_t::Exchange() {
    for (arm_t& arm : arms_)
        arm.Exchange();
}

int restriction_keeper_t::CountUnheld() const {
    const auto unheld = [](const arm_t& arm) {
        const restriction_t& restriction = *arm.restriction;
        const rgn_t* road = arm.leaving ? restriction.road_to : restriction.road_from;
        const bool dir = arm.leaving ? restriction.to_dir : restriction.from_dir;
        return !road || road->IsDeleted() || !road->NeighbourNode(restriction.node, dir == arm.leaving);
    };
    // Each restriction once, though both its arms may be unheld; and without allocating, for an Execute.
    int count = 0;
    for (auto arm = arms_.begin(); arm != arms_.end(); ++arm) {
        const auto same = [&](const arm_t& other) { return other.restriction == arm->restriction && unheld(other); };
        count += unheld(*arm) && std::none_of(arms_.begin(), arm, same);
    }
    return count;
}

void restriction_keeper_t::arm_t::Exchange() {
    std::swap(leaving ? restriction->road_to : restriction->road_from, road);
    std::swap(leaving ? restriction->to_dir : restriction->from_dir, dir);
    std::swap(leaving ? restriction->to_place : restriction->from_place, place);
}

void restriction_keeper_t::arm_t::Repoint(std::span<rgn_t* const> roads, std::span<const rg_node_t* const> old_nodes) {
    const auto is_new = [&](const rg_node_t* next) {
        return next && !std::ranges::binary_search(old_nodes, next, std::less<>());
    };
    const auto take = [&](rgn_t* candidate, bool new_dir, size_t pass) {
        road = candidate;
        dir = new_dir;
        place = static_cast<uint16_t>(pass);
        return true;
    };
    const auto take_first = [&](bool new_dir, bool to_new_node) {
        const bool forward = new_dir == leaving;
        for (rgn_t* candidate : roads) {
            if (candidate->IsDeleted())
                continue;
            if (!to_new_node) {
                if (const std::optional<size_t> pass = candidate->FindPass(restriction->node, neighbour, forward, true))
                    return take(candidate, new_dir, *pass);
                continue;
            }
            for (size_t pass = 0; candidate->HasPass(restriction->node, forward, pass); ++pass) {
                if (is_new(candidate->NeighbourNode(restriction->node, forward, pass)))
                    return take(candidate, new_dir, pass);
            }
        }
        return false;
    };
    // A pass whose next node is neither the neighbour nor one that came in between is gone with its turn: taking
    // another pass, or another road, would forbid a turn that the map never forbade.
    if (!take_first(dir, false) && (on_loop || !take_first(!dir, false)) && !take_first(dir, true))
        road = nullptr;
}

int CountHeldRestrictions() {
    int held = 0;
    for (const auto& [node, restriction] : g_Map.restrictions) {
        const auto leads = [&](const rgn_t* road, bool forward, uint16_t place) {
            return road && !road->IsDeleted() && road->HasPass(node, forward, place);
        };
        held += leads(restriction.road_from, !restriction.from_dir, restriction.from_place) &&
                leads(restriction.road_to, restriction.to_dir, restriction.to_place);
    }
    return held;
}

void ReportRestrictionsGone(int held) {
    const int gone = held - CountHeldRestrictions();
    if (gone <= 0 || own_restriction_report_t::IsActive())
        return;
    // The step is done and recorded: a report that finds no memory is what gives way.
    try {
        const report_room_t room;
        ShowWarningBox("The number of removed\n  turn restrictions = %d.", gone);
    } catch (const std::bad_alloc&) {
    }
}
