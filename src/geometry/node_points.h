// Points that carry their routing nodes along while a line is cut, reversed or joined.
#pragma once

#include <span>
#include <vector>

#include "core/coordinates.h"
#include "core/counted_array.h"

struct rg_node_t;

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

// Keeps the first of each run of equal points, with its own node or lack of one.
void RemoveDuplicateNodePoints(std::vector<node_point_t>& points);
