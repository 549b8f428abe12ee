// Where the arrowheads go that show the direction of a polyline.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "shell/view/view_transform.h"

// The tip first.
using arrowhead_t = std::array<pixel_t, 3>;

// In pixels of the view: one shortly before the end of the line, and further ones towards its start on segments that
// have room for them.
std::vector<arrowhead_t> PlaceDirectionArrows(std::span<const point_t> line);
