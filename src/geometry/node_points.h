// Points that carry their routing nodes along while a line is cut, reversed or joined.
#pragma once

#include <span>
#include <vector>

#include "core/coordinates.h"
#include "core/counted_array.h"

struct rg_node_t;
struct rgn_element_t;

// The pointer does not count as a reference to the node.
struct node_point_t {
    point_t point;
    rg_node_t* node = nullptr;

    bool operator==(const node_point_t&) const = default;
};

// Points beyond the last slot get no node.
std::vector<node_point_t> PointsToNodePoints(std::span<const point_t> points, std::span<rg_node_t* const> slots = {});
std::vector<point_t> NodePointsToPoints(std::span<const node_point_t> points);
counted_array<rg_node_t*> NodePointsToSlots(std::span<const node_point_t> points);
// It has slots only when some point has a node. Its box and measure are left to rgn_t::Refresh.
rgn_element_t ElementOfNodePoints(std::span<const node_point_t> points, uint8_t level);

// Keeps the first of each run of equal points, with the first node of the run: where two lines are glued, the
// junction keeps its node whichever of its two copies carried it. Of points that follow each other with one node,
// the first stays.
void RemoveDuplicateNodePoints(std::vector<node_point_t>& points);
