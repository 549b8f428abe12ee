// The places near the mouse to which a vertex may snap, as far as g_SnapOptions asks for them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/coordinates.h"

// The endless line through two points.
struct guide_line_t {
    point_t a;
    point_t b;

    bool operator==(const guide_line_t&) const = default;
};

// The line between its two crossings with the rectangle's sides; nothing when it passes by.
std::optional<guide_line_t> ClipLineToRect(const guide_line_t& line, const rect_t& rect);

struct snap_candidate_t {
    point_t point;
    // One snap_option_t; soNear with the option of a guide line for a place on that; soInt with all of their options
    // for a crossing with one.
    int kind = 0;
    std::vector<guide_line_t> guides;
};

// Collects the candidates of one snap, in the order in which they win a tie.
class snap_collector_t {
public:
    // The tolerance is in degrees of latitude. Perpendiculars start from the neighbours of the moving vertex.
    snap_collector_t(point_t mouse, float tolerance, float x_scale, std::vector<point_t> neighbours);

    void AddVertex(point_t point);
    // The places on those edges of the line that pass the mouse.
    void CollectSnapCandidates(std::span<const point_t> points, bool closed);
    // `neighbours` are the far ends of the edges that meet at the marker.
    void AddGuideLines(point_t marker, std::span<const point_t> neighbours);
    // Of the edges and guide lines added so far.
    void AddCrossings();

    const std::vector<snap_candidate_t>& Candidates() const { return candidates_; }

private:
    struct snap_segment_t : guide_line_t {
        bool infinite = false;
        float squared_distance = 0;  // Of an edge from the mouse.
    };

    void AddEdge(point_t from, point_t to);
    void AddGuide(int option, point_t point, guide_line_t guide);
    void AddCrossing(const snap_segment_t& first, const snap_segment_t& second);

    point_t mouse_;
    float tolerance_;
    float x_scale_;
    std::vector<point_t> neighbours_;
    std::vector<snap_candidate_t> candidates_;
    std::vector<snap_segment_t> segments_;
};
