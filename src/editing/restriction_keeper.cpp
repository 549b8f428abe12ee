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

bool Holds(const rgn_t& road, const rg_node_t* node) {
    return std::ranges::any_of(road.elements,
                               [&](const rgn_element_t& element) { return !element.deleted && element.HasNode(node); });
}

// The road, direction and pass that a leg of the restriction names.
template <typename Restriction>
auto LegValues(Restriction& restriction, bool from, bool via) {
    if (from)
        return std::tie(restriction.road_from, restriction.from_dir, restriction.from_place);
    if (via)
        return std::tie(restriction.via_road, restriction.via_dir, restriction.via_place);
    return std::tie(restriction.road_to, restriction.to_dir, restriction.to_place);
}

}  // namespace

void restriction_keeper_t::NoteArms(restriction_t& restriction, const rgn_t& road) {
    for (const leg_t leg : {leg_t::kFrom, leg_t::kVia, leg_t::kTo}) {
        const auto [named, dir, place] = LegValues(restriction, leg == leg_t::kFrom, leg == leg_t::kVia);
        if (named != &road)
            continue;
        arm_t arm{&restriction, leg, nullptr, false, named, dir, place};
        // Traffic that comes in the order of the points comes from the node before.
        const bool forward = dir == arm.Leaving();
        if (leg == leg_t::kVia) {
            arm.neighbour =
                road.FindPass(restriction.node, restriction.via_end, forward) ? restriction.via_end : nullptr;
            arm.on_loop = arm.neighbour && road.FindPass(restriction.node, restriction.via_end, !forward);
        } else {
            arm.neighbour = road.NeighbourNode(arm.Node(), forward, place);
            arm.on_loop = arm.neighbour && road.NeighbourNode(arm.Node(), !forward, place) == arm.neighbour;
        }
        if (arm.neighbour)
            arms_.push_back(arm);
    }
}

void restriction_keeper_t::Note(const rgn_t& road) {
    const std::vector<rg_node_t*> nodes = RestrictedNodes(road);
    for (rg_node_t* node : nodes) {
        for (auto [entry, end] = g_Map.restrictions.equal_range(node); entry != end; ++entry)
            NoteArms(entry->second, road);
    }
    // A restriction over a via road leaves it at a node that is not its own.
    for (auto& [node, restriction] : g_Map.restrictions) {
        if (restriction.via_road && std::ranges::count(nodes, node) == 0 &&
            (restriction.via_road == &road || Holds(road, restriction.via_end)))
            NoteArms(restriction, road);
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
    // Each restriction once, though several of its arms may be unheld; and without allocating, for an Execute.
    int count = 0;
    for (auto arm = arms_.begin(); arm != arms_.end(); ++arm) {
        const auto same = [&](const arm_t& other) { return other.restriction == arm->restriction && other.IsUnheld(); };
        count += arm->IsUnheld() && std::none_of(arms_.begin(), arm, same);
    }
    return count;
}

const rg_node_t* restriction_keeper_t::arm_t::Node() const {
    return leg == leg_t::kTo ? restriction->TurnNode() : restriction->node;
}

std::optional<size_t> restriction_keeper_t::arm_t::PassOf(const rgn_t& candidate, bool forward) const {
    // A via road may pass other nodes before its end.
    return candidate.FindPass(Node(), neighbour, forward, leg != leg_t::kVia);
}

bool restriction_keeper_t::arm_t::IsUnheld() const {
    const auto [named, named_dir, named_place] = LegValues(*restriction, leg == leg_t::kFrom, leg == leg_t::kVia);
    const bool forward = named_dir == Leaving();
    if (named->IsDeleted())
        return true;
    if (leg == leg_t::kVia)
        return !named->FindPass(Node(), neighbour, forward);
    return !named->NeighbourNode(Node(), forward);
}

void restriction_keeper_t::arm_t::Exchange() {
    auto [named, named_dir, named_place] = LegValues(*restriction, leg == leg_t::kFrom, leg == leg_t::kVia);
    std::swap(named, road);
    std::swap(named_dir, dir);
    std::swap(named_place, place);
}

void restriction_keeper_t::arm_t::Repoint(std::span<rgn_t* const> roads) {
    const auto take_first = [&](bool new_dir, bool any_neighbour) {
        for (rgn_t* candidate : roads) {
            const bool forward = new_dir == Leaving();
            const std::optional<size_t> pass =
                any_neighbour ? (candidate->NeighbourNode(Node(), forward) ? std::optional<size_t>(0) : std::nullopt)
                              : PassOf(*candidate, forward);
            if (!candidate->IsDeleted() && pass) {
                road = candidate;
                dir = new_dir;
                place = static_cast<uint16_t>(*pass);
                return true;
            }
        }
        return false;
    };
    // A via road that no longer reaches its end is no road of the restriction's.
    if (!take_first(dir, false) && (on_loop || !take_first(!dir, false)) && leg != leg_t::kVia)
        take_first(dir, true);
}
