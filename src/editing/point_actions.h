// The actions on the points of one element. Routing nodes stay with their points; the callers check the indexes.
#pragma once

#include <vector>

#include "core/rgn.h"

// The points are snapped to the level's grid. `nodes` is empty, or has a slot for each point.
bool SetElementPoints(rgn_t& object, int element, std::vector<point_t> points, rg_node_refs_t nodes = {});
// Without snapping.
bool SetExactElementPoints(rgn_t& object, int element, std::vector<point_t> points, rg_node_refs_t nodes);
void ReversePoints(rgn_t& object, int element);
// The element keeps the points up to the given one, and a new object gets those from it on. False, and nothing is
// done, at either end of the line.
bool SplitPolyline(rgn_t& object, int element, int index);

// All points of the level that share the point's routing node go along, in the same step.
void MovePointWithoutRedraw(rgn_t& object, int element, int index, point_t to);

// The next four redraw the map.
// The new point comes after the one at `index`.
void AddPoint(rgn_t& object, int element, int index, point_t point);
void DeletePoint(rgn_t& object, int element, int index);
void MovePoint(rgn_t& object, int element, int index, point_t to);
// Repeats the first point at the end, if CanClosePolylineElement.
void ClosePolylineElement(rgn_t& object, int element);
bool CanClosePolylineElement(const rgn_element_t& element);

// Each is one step for all selected elements of polylines. Only closing redraws.
bool CanReversePolylines();
void ReverseSelectedPolylines();
bool CanClosePolylines();
void CloseSelectedPolylines();
