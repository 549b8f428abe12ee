// The whole-map actions that cut the objects along straight lines. GPS items stay whole. Both redraw the map.
#pragma once

#include "core/coordinates.h"

// Removes what lies outside the rectangle; a road gets an external node where it is cut. With `inside`, removes instead
// the origins and elements that lie wholly within it. The view keeps its centre.
void TrimMap(const rect_t& rect, bool inside);

// Cuts the elements of lines and polygons at the borders of a grid's cells. The pieces of a road share a node there.
void SliceMap(float origin_x, float cell_width, float origin_y, float cell_height);
