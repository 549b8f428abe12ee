// Pulls the vertex that a tool moves or places onto the geometry near the mouse, and keeps the tool's markers: the
// points from which guide lines start. Main thread only.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shell/view/snap_candidates.h"
#include "shell/view/view_transform.h"

// The line or ring that a tool is working on.
struct edited_line_t {
    std::span<const point_t> points;
    bool closed = false;
    int level = 0;
    // Of the moving vertex; the number of points for one that is being appended.
    int index = 0;
    // Its object, when it is in the map already. Nothing else of that attracts.
    const rgn_t* object = nullptr;

    // The vertices before and after the moving one, where there are such.
    std::vector<point_t> Neighbours() const;
};

struct snap_keys_t {
    bool control = false;  // Does the opposite of g_OptionStick.
    bool shift = false;    // Hovering over a vertex marks it, or takes its marker away.
};

struct snap_marker_t {
    point_t point;
    // The adjacent vertices of all lines and rings through the point, by x and then y.
    std::vector<point_t> neighbours;
    // The mouse has not left the marker's box since it was placed.
    bool mouse_inside = true;
};

class snapper_t {
public:
    // Where the vertex goes for this place of the mouse and these keys; it also becomes the result's point. On a level
    // that the map lacks, that is the mouse's own position.
    point_t Follow(const edited_line_t& line, pixel_t mouse, snap_keys_t keys);
    // True when something attracted the mouse. Either way the result's point lies on the level's grid.
    bool Snap(const edited_line_t& line, pixel_t mouse);
    // Its kind is 0 when nothing attracted the mouse.
    const snap_candidate_t& Result() const { return result_; }
    void ClearResult();

    const std::vector<snap_marker_t>& Markers() const { return markers_; }
    // After Snap.
    void TrackMarkerHover(const edited_line_t& line, pixel_t mouse);
    void AddMarker(point_t point, const edited_line_t& line);
    // After a point was placed: marks it if the user wants that, and refreshes the markers.
    void AutoMark(point_t point, const edited_line_t& line);
    // After the line has changed.
    void RefreshMarkers(const edited_line_t& line);
    void RemoveMarkerAt(point_t point);
    void ClearMarkers() { markers_.clear(); }

    void Reset();

private:
    bool ChooseResult(std::span<const snap_candidate_t> candidates, pixel_t mouse);
    bool HasMarkerAt(point_t point) const;

    snap_candidate_t result_;
    // The nearest vertex of the last snap, whatever the options.
    std::optional<point_t> hover_vertex_;
    // The marker that hovering added or removed last: it is left alone until the mouse has gone away.
    std::optional<point_t> recent_marker_;
    std::vector<snap_marker_t> markers_;
};

// How far from its point the drawing of a snap may reach, in pixels.
int GetSnapBoxSize();
