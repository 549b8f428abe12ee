// The rings that the clipper's sweep is tracing. Each is a chain of vertices that grows at both ends, until it is
// joined to another or to itself.
#pragma once

#include <deque>

#include "geometry/clipper.h"

struct out_vertex_t {
    clip_vertex_t at;
    out_vertex_t* next = nullptr;  // Towards the right end.
};

struct out_contour_t {
    out_vertex_t* left = nullptr;
    out_vertex_t* right = nullptr;
    out_contour_t* proxy = nullptr;  // The contour that has taken over its vertices.
    bool hole = false;
};

enum chain_end_t { kLeftEnd, kRightEnd };

// Wherever a contour is passed, null is allowed, and nothing happens.
class clip_output_t {
public:
    out_contour_t* Start(clip_vertex_t at);
    void Add(out_contour_t* contour, chain_end_t end, clip_vertex_t at);
    // Puts p's chain at that end of q's. What is closed at its left end is a hole.
    void Join(out_contour_t* p, chain_end_t end, out_contour_t* q);

    // The newest first, without those of fewer than three vertices.
    clip_polygon_t Result() const;

private:
    std::deque<out_contour_t> contours_;
    std::deque<out_vertex_t> vertices_;
};
