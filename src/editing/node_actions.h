// Joining the polylines that meet at a vertex by a routing node, and parting them again.
#pragma once

#include <vector>

#include "core/rgn.h"

struct vertex_ref_t {
    rgn_t* object = nullptr;
    int element = 0;
    int index = 0;

    point_t Point() const { return object->elements[element].points[index]; }
    rg_node_t* Node() const { return object->GetNodeRef(element, index); }
};

struct coincident_points_t {
    std::vector<vertex_ref_t> points;  // Of each element the first.
    rg_node_t* node = nullptr;         // The first that one of them has.
};

// Null clears the point's node.
bool SetPointRGNode(rgn_t& object, int element, int index, rg_node_t* node);

// The points of the level's polylines within half a grid unit of the given one.
coincident_points_t CollectCoincidentPoints(const rgn_t& object, int element, int index);

// Connecting and disconnecting redraw the map.
bool CanConnectNodes(const rgn_t& object, int element, int index);
void ConnectNodes(const rgn_t& object, int element, int index);
bool CanDisconnectNodes(const rgn_t& object, int element, int index);
void DisconnectNodes(const rgn_t& object, int element, int index);
