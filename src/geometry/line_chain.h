// The order in which lines are glued into one: always the two nearest ends of different pieces first.
#pragma once

#include <span>
#include <vector>

#include "core/coordinates.h"

struct line_ends_t {
    point_t first;
    point_t last;
};

struct chain_link_t {
    size_t line = 0;
    bool reversed = false;

    bool operator==(const chain_link_t&) const = default;
};

// All the lines, from one end of the chain to the other. Of two pieces the earlier one keeps its direction, and what
// they make takes the place of the later. Of equally near pairs, the one whose later piece comes first in the list
// wins, then the one whose earlier piece does.
std::vector<chain_link_t> ChainLines(std::span<const line_ends_t> lines);
