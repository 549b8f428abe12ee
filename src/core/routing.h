// What makes a map routable: the nodes at which roads meet, the turns forbidden there, and a road's parameters.
#pragma once

#include <cstdint>

#include "core/fstring.h"

struct point_t;
struct rgn_t;

struct rg_node_t {
    int ref_count = 0;  // The slots of live polylines that hold the node; exact only after map_t::RefreshRGNodes.
    uint32_t id = 0;
    bool external = false;    // May be joined with a node of another map at the same position.
    bool restricted = false;  // A valid restriction uses it; set by map_t::RefreshRGNodes.
    bool renumbered = false;  // The numbering's own: another node in use came first with this id.
    uint64_t serial = 0;      // Rises in the order of creation, which unlike addresses is the same in every run.
    const point_t* drawn_at = nullptr;  // Where the running render first marked it; null between renders.
    // Scratch of the passes over all nodes, which thus need no table of their own: the next node to number, or the
    // node's copy while the map is copied.
    rg_node_t* link = nullptr;
};

// Stores a node, or null, in an element's slot and keeps the counts.
inline void SetNodeRef(rg_node_t*& slot, rg_node_t* node) {
    if (slot)
        --slot->ref_count;
    slot = node;
    if (node)
        ++node->ref_count;
}

struct rg_node_order_t {
    bool operator()(const rg_node_t* a, const rg_node_t* b) const { return a->serial < b->serial; }
};

// Forbids the turn from one road to another at a node; or, over a via road, the way from one road along the via road
// onto another.
struct restriction_t {
    rg_node_t* node = nullptr;  // Where the traffic leaves `road_from`.
    rgn_t* road_from = nullptr;
    rgn_t* road_to = nullptr;
    // Whether the traffic comes, and leaves, in the order of that road's points.
    bool from_dir = false;
    bool to_dir = false;
    fstring time;
    // The traffic to which the restriction does not apply (RestrParam), kept as the file wrote it; empty for none.
    fstring params;
    // Which pass of each road through the node, where a road meets itself there: see rgn_t::NeighbourNode. The pass of
    // `road_to` is through TurnNode().
    uint16_t from_place = 0;
    uint16_t to_place = 0;
    // A via road takes the traffic from `node` on to `via_end`, where it turns onto `road_to`; both are null for a
    // turn at one node. `via_dir` and `via_place` say how it leaves `node`, as `to_dir` and `to_place` do for a road.
    rgn_t* via_road = nullptr;
    rg_node_t* via_end = nullptr;
    bool via_dir = false;
    uint16_t via_place = 0;

    // Where the traffic turns onto `road_to`.
    rg_node_t* TurnNode() const { return via_end ? via_end : node; }
    bool IsValid() const;
};

// The RouteParam value of a road, in the 16 bits in which the clipboard and compiled maps hold it.
struct route_param_t {
    struct field_t {
        int shift;
        int mask;
    };
    static constexpr field_t kSpeedClass{0, 7};
    static constexpr field_t kRoadClass{3, 7};
    static constexpr field_t kOneWay{6, 1};
    static constexpr field_t kToll{7, 1};
    // The kinds of traffic to which a road may be closed, in the order of the text format.
    static constexpr int kAccessCount = 8;
    static constexpr field_t Denied(int traffic) { return {8 + traffic, 1}; }

    int Get(field_t field) const { return bits >> field.shift & field.mask; }
    void Set(field_t field, unsigned value) {
        bits = static_cast<uint16_t>((bits & ~(field.mask << field.shift)) | (value & field.mask) << field.shift);
    }
    bool operator==(const route_param_t&) const = default;

    uint16_t bits = 0;
};
