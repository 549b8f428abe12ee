#include "editing/restriction_keeper.h"

#include <algorithm>
#include <cmath>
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
        arm_t arm{&restriction, leg, nullptr, false, std::nullopt, named, dir, place};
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
        if (!arm.neighbour)
            continue;
        arm.start = road.PassStart(arm.Node(), forward, place);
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
    if (arms_.empty())
        return;
    // In one block: each allocation is a place where an action may run out of memory.
    size_t count = old_nodes_.size();
    for (const rgn_element_t& element : road.elements)
        count += element.deleted ? 0 : element.node_refs.size();
    old_nodes_.reserve(count);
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

bool restriction_keeper_t::arm_t::SetsOutAsBefore(const rgn_t& candidate, bool forward, size_t pass) const {
    const std::optional<std::array<point_t, 2>> now = candidate.PassStart(Node(), forward, pass);
    if (!start || !now)
        return true;
    // A cut puts a point on the first stretch, a new vertex another; both keep its direction, but for the rounding of
    // a point that a cut makes, in degrees.
    constexpr double kRounding = 1e-5;
    constexpr double kSine = 1e-3;
    const double x = (*start)[1].x - (*start)[0].x;
    const double y = (*start)[1].y - (*start)[0].y;
    const double new_x = (*now)[1].x - (*now)[0].x;
    const double new_y = (*now)[1].y - (*now)[0].y;
    const double length = std::hypot(new_x, new_y);
    return x * new_x + y * new_y > 0 &&
           std::abs(x * new_y - y * new_x) <= (kRounding + kSine * length) * std::hypot(x, y);
}

bool restriction_keeper_t::arm_t::IsUnheld() const {
    const auto [named, named_dir, named_place] = LegValues(*restriction, leg == leg_t::kFrom, leg == leg_t::kVia);
    const bool forward = named_dir == Leaving();
    if (!named || named->IsDeleted())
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
        const bool forward = new_dir == Leaving();
        for (rgn_t* candidate : roads) {
            if (candidate->IsDeleted())
                continue;
            if (!to_new_node) {
                if (const std::optional<size_t> pass = PassOf(*candidate, forward))
                    return take(candidate, new_dir, *pass);
                continue;
            }
            for (size_t pass = 0; candidate->HasPass(Node(), forward, pass); ++pass) {
                if (is_new(candidate->NeighbourNode(Node(), forward, pass)) &&
                    SetsOutAsBefore(*candidate, forward, pass))
                    return take(candidate, new_dir, pass);
            }
        }
        return false;
    };
    // A pass whose next node is neither the neighbour nor one that came in between is gone with its turn: taking
    // another pass, or another road, would forbid a turn that the map never forbade. A via road that no longer
    // reaches its end is no road of the restriction's.
    if (!take_first(dir, false) && (on_loop || !take_first(!dir, false)) &&
        (leg == leg_t::kVia || !take_first(dir, true)))
        road = nullptr;
}

int CountHeldRestrictions() {
    int held = 0;
    const auto live = [](const rgn_t* road) { return road && !road->IsDeleted(); };
    for (const auto& [node, restriction] : g_Map.restrictions) {
        const rgn_t* via = restriction.via_road;
        held += live(restriction.road_from) && live(restriction.road_to) &&
                restriction.road_from->HasPass(node, !restriction.from_dir, restriction.from_place) &&
                restriction.road_to->HasPass(restriction.TurnNode(), restriction.to_dir, restriction.to_place) &&
                (!restriction.via_end || (live(via) && via->FindPass(node, restriction.via_end, restriction.via_dir)));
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
