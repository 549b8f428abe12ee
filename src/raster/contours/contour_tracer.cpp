#include "raster/contours/contour_tracer.h"

#include <algorithm>

namespace contouring {

namespace {

constexpr int kStretchLength = 16;
// Shorter lines are left as they are.
constexpr size_t kMinSpikedPoints = 5;

}  // namespace

tracer_t::tracer_t(const height_grid_t& grid, const rect_t& bounds)
    : grid_(grid), bounds_(bounds), traced_(2 * grid.samples.size()) {
    for (int row = 0; row < grid.height; ++row) {
        for (int first = 0; first < grid.width; first += kStretchLength) {
            height_range_t& range = stretches_.emplace_back(height_range_t{kNoHeight, -kNoHeight});
            for (int column = first; column <= std::min(first + kStretchLength, grid.width - 1); ++column) {
                for (const float z : {grid.At(column, row), grid.At(column, std::min(row + 1, grid.height - 1))}) {
                    if (z != kNoHeight)
                        range.Extend({z, z});
                }
            }
        }
    }
}

void tracer_t::TraceContourLines(float height, const std::function<void(contour_line_t)>& emit) {
    height_ = height;
    const std::vector<edge_t> crossings = FindCrossings();
    const auto forget_traces = [&] {
        for (const edge_t edge : crossings)
            traced_[IndexOf(edge)] = false;
    };
    // Also when `emit` runs out of memory: the next height must find every edge untraced.
    try {
        for (const edge_t edge : crossings) {
            for (const bool forward : {true, false}) {
                if (!traced_[IndexOf(edge)] && !Next({edge, !forward}))
                    emit(Walk({edge, forward}));
            }
        }
        for (const edge_t edge : crossings) {
            if (!traced_[IndexOf(edge)])
                emit(Walk({edge, false}));
        }
    } catch (...) {
        forget_traces();
        throw;
    }
    forget_traces();
}

// The horizontal edges row by row, then the vertical ones column by column.
std::vector<tracer_t::edge_t> tracer_t::FindCrossings() const {
    std::vector<edge_t> crossings;
    std::vector<edge_t> vertical;
    auto stretch = stretches_.begin();
    for (int row = 0; row < grid_.height; ++row) {
        for (int first = 0; first < grid_.width; first += kStretchLength) {
            if (!stretch++->Contains(height_))
                continue;
            for (int column = first; column < std::min(first + kStretchLength, grid_.width); ++column) {
                if (column + 1 < grid_.width && IsCrossed({false, column, row}))
                    crossings.push_back({false, column, row});
                if (row + 1 < grid_.height && IsCrossed({true, column, row}))
                    vertical.push_back({true, column, row});
            }
        }
    }
    std::ranges::sort(vertical);
    crossings.insert(crossings.end(), vertical.begin(), vertical.end());
    return crossings;
}

std::pair<float, float> tracer_t::EndHeights(edge_t edge) const {
    return {grid_.At(edge.column, edge.row), grid_.At(edge.column + !edge.vertical, edge.row + edge.vertical)};
}

bool tracer_t::IsCrossed(edge_t edge) const {
    const auto [from, to] = EndHeights(edge);
    return (from > height_) != (to > height_) && from != kNoHeight && to != kNoHeight;
}

point_t tracer_t::CrossingPoint(edge_t edge) const {
    const auto [from, to] = EndHeights(edge);
    const double part = (static_cast<double>(height_) - from) / (to - from);
    const double column = edge.column + (edge.vertical ? 0 : part);
    const double row = edge.row + (edge.vertical ? part : 0);
    return {static_cast<float>(bounds_.x0 + bounds_.Width() * column / (grid_.width - 1)),
            static_cast<float>(bounds_.y0 + bounds_.Height() * row / (grid_.height - 1))};
}

std::optional<tracer_t::step_t> tracer_t::Next(step_t step) const {
    const auto [edge, forward] = step;
    // The cell, by its south-west sample.
    const int column = edge.column - (edge.vertical && !forward);
    const int row = edge.row - (!edge.vertical && !forward);
    if (column < 0 || row < 0 || column + 1 >= grid_.width || row + 1 >= grid_.height)
        return std::nullopt;

    const auto exit = [&](bool vertical, bool far_side) {
        return step_t{{vertical, column + (vertical && far_side), row + (!vertical && far_side)}, far_side};
    };
    // The first choice settles the saddles: there the bottom always joins the left, and the top the right.
    for (const step_t next :
         {exit(!edge.vertical, !forward), exit(!edge.vertical, forward), exit(edge.vertical, forward)}) {
        if (IsCrossed(next.edge))
            return next;
    }
    return std::nullopt;
}

contour_line_t tracer_t::Walk(step_t start) {
    contour_line_t line;
    const auto append = [&](point_t point) {
        if (line.points.empty() || line.points.back() != point)
            line.points.push_back(point);
    };
    std::optional<step_t> step = start;
    do {
        append(CrossingPoint(step->edge));
        traced_[IndexOf(step->edge)] = true;
        step = Next(*step);
    } while (step && step->edge != start.edge);

    line.closed = step.has_value();
    if (line.closed)
        append(line.points.front());
    return line;
}

size_t tracer_t::IndexOf(edge_t edge) const {
    return 2 * (static_cast<size_t>(edge.row) * grid_.width + edge.column) + edge.vertical;
}

void RemoveSpikes(contour_line_t& line) {
    std::vector<point_t>& points = line.points;
    for (size_t i = 0; points.size() >= kMinSpikedPoints && i + 2 < points.size();) {
        if (points[i + 2] == points[i]) {
            points.erase(points.begin() + i, points.begin() + i + 2);
            i = i == 0 ? 1 : i - 1;
        } else {
            ++i;
        }
    }
    // A ring may begin at the tip of a spike.
    if (!line.closed || points.size() < kMinSpikedPoints)
        return;
    while (points.size() >= kMinSpikedPoints - 1 && points[1] == points[points.size() - 2]) {
        points.pop_back();
        points.erase(points.begin());
    }
}

}  // namespace contouring
