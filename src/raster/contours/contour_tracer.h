// Finds the lines of one height in a grid, by marching from cell to cell.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "raster/heights/height_map.h"

namespace contouring {

struct contour_line_t {
    std::vector<point_t> points;  // No two neighbours are equal.
    bool closed = false;          // The last point repeats the first.
};

// A sample that equals the height counts as below it. A line ends at the grid's border and at voids.
class tracer_t {
public:
    tracer_t(const height_grid_t& grid, const rect_t& bounds);

    // The open lines come first.
    void TraceContourLines(float height, const std::function<void(contour_line_t)>& emit);

private:
    // From a sample to its neighbour in the east, or in the north.
    struct edge_t {
        bool vertical;
        int column;
        int row;

        auto operator<=>(const edge_t&) const = default;
    };
    // A crossing of the line with an edge, and the way on: into the cell north or east of the edge, or the other one.
    struct step_t {
        edge_t edge;
        bool forward;
    };

    std::vector<edge_t> FindCrossings() const;
    std::pair<float, float> EndHeights(edge_t edge) const;
    bool IsCrossed(edge_t edge) const;
    point_t CrossingPoint(edge_t edge) const;
    // Nothing at the end of an open line.
    std::optional<step_t> Next(step_t step) const;
    contour_line_t Walk(step_t start);
    size_t IndexOf(edge_t edge) const;

    const height_grid_t& grid_;
    rect_t bounds_;
    // For each row, the heights of its stretches of samples with their neighbours: a height passes over most of them.
    std::vector<height_range_t> stretches_;
    std::vector<bool> traced_;  // By IndexOf; all false between two heights.
    float height_ = 0;
};

// Takes out the threads that run to a point and straight back, as lines do through samples of their own height.
void RemoveSpikes(contour_line_t& line);

}  // namespace contouring
