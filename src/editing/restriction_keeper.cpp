#include "editing/restriction_keeper.h"

#include <algorithm>
#include <ranges>

#include "core/document.h"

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
}

void restriction_keeper_t::Repoint(std::span<rgn_t* const> roads) {
    for (arm_t& arm : arms_)
        arm.Repoint(roads);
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
        return road->IsDeleted() || !road->NeighbourNode(restriction.node, dir == arm.leaving);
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

void restriction_keeper_t::arm_t::Repoint(std::span<rgn_t* const> roads) {
    const auto take_first = [&](bool new_dir, bool any_neighbour) {
        for (rgn_t* candidate : roads) {
            const bool forward = new_dir == leaving;
            const std::optional<size_t> pass =
                any_neighbour
                    ? (candidate->NeighbourNode(restriction->node, forward) ? std::optional<size_t>(0) : std::nullopt)
                    : candidate->FindPass(restriction->node, neighbour, forward, true);
            if (!candidate->IsDeleted() && pass) {
                road = candidate;
                dir = new_dir;
                place = static_cast<uint16_t>(*pass);
                return true;
            }
        }
        return false;
    };
    if (!take_first(dir, false) && (on_loop || !take_first(!dir, false)))
        take_first(dir, true);
}
