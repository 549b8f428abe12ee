// The object whose vertices the nodes tool edits: what of it lies under the mouse, and how its vertices are marked.
// Main thread only.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "editing/node_actions.h"
#include "shell/view/snapper.h"

constexpr int kVertexMarkRadius = 3;

// The one selected object, when it is map data; else null.
rgn_t* GetEditedObject();

// A vertex, or the segment that begins at it.
struct edit_hit_t : vertex_ref_t {
    std::optional<point_t> segment_point;  // For a segment: its point nearest to the mouse, on the grid.

    // Undo, or another selection, may have come since the hit was made. Nothing else may be asked unless it holds.
    bool IsStillValid() const;

    const rgn_element_t& Element() const { return object->elements[element]; }
    edited_line_t Line() const;
    // The element would remain a line, or a ring.
    bool CanDeleteVertex() const;
    bool CanSplitHere() const;
};

// The first that is near enough, and not the nearest.
std::optional<edit_hit_t> HitTestEditedVertex(int x, int y);
std::optional<edit_hit_t> HitTestEditedSegment(int x, int y);

// The routing nodes that the last render found in more than one place, with the first of them. The keys may be stale.
inline std::unordered_map<const rg_node_t*, point_t> g_PartedNodes;

// Stands for all vertices on one pixel.
struct vertex_mark_t {
    pixel_t at;
    const rg_node_t* node = nullptr;  // Of the first of them.
    bool parted = false;              // That node was drawn elsewhere too.
    bool starts_element = false;
};

// Those that may show between the two corners, in the order of drawing.
std::vector<vertex_mark_t> CollectVertexMarks(const rgn_t& object, pixel_t top_left, pixel_t bottom_right);
