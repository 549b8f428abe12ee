// Cutting lines and rings by a straight line, and cropping them to a rectangle.
//
// What is kept lies on or to the right of the line from a to b, with y growing north; the pieces are appended to the
// caller's. A line without length keeps nothing. Where something only touches the line, a piece may be a single point.
#pragma once

#include <span>
#include <vector>

#include "geometry/node_points.h"

struct map_t;

using node_pieces_t = std::vector<std::vector<node_point_t>>;

// The routing nodes of one road while it is being cut, so that all its pieces have the same node at the same place.
class shared_node_index_t {
public:
    shared_node_index_t(map_t& map, std::span<const node_point_t> road, bool mark_external);

    // Null when the road has no node there.
    rg_node_t* FindNode(point_t point) const;
    // Adds a node to the map when the road has none there.
    rg_node_t* SharedNodeAt(point_t point);

private:
    map_t& map_;
    std::vector<node_point_t> nodes_;
    bool mark_external_;
};

// With an index, each cut gets a node. A vertex on the line is itself the place of the cut.
void ClipPolylineByHalfPlane(point_t a, point_t b, std::span<const node_point_t> points, shared_node_index_t* nodes,
                             node_pieces_t& pieces);
// The pieces run clockwise.
void ClipPolygonByHalfPlane(point_t a, point_t b, std::vector<point_t> ring, std::vector<std::vector<point_t>>& pieces);
// The pieces have no nodes.
void ClipNodePolygonByHalfPlane(point_t a, point_t b, std::span<const node_point_t> ring, node_pieces_t& pieces);

node_pieces_t CropPolylineToRect(const rect_t& rect, std::vector<node_point_t> points, shared_node_index_t* nodes);
node_pieces_t CropPolygonToRect(const rect_t& rect, std::vector<node_point_t> ring);
