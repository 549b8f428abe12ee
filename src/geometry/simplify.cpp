#include "geometry/simplify.h"

#include <span>

namespace {

struct farthest_t {
    size_t index = 0;
    float squared_distance = 0;
};

// From the line through the run's ends, or from that point when they coincide. Of equals the first is taken.
farthest_t FindFarthest(std::span<const point_t> run, float x_scale) {
    const point_t start = run.front();
    const double chord_x = static_cast<float>((double{run.back().x} - start.x) * x_scale);
    const double chord_y = run.back().y - start.y;
    const auto chord_squared = static_cast<float>(chord_x * chord_x + chord_y * chord_y);

    farthest_t farthest;
    for (size_t i = 1; i + 1 < run.size(); ++i) {
        const double x = (double{run[i].x} - start.x) * x_scale;
        const double y = double{run[i].y} - start.y;
        const double cross = static_cast<float>(y * chord_x - x * chord_y);
        const auto squared = static_cast<float>(chord_squared > 0 ? cross * cross / chord_squared : x * x + y * y);
        if (squared > farthest.squared_distance)
            farthest = {i, squared};
    }
    return farthest;
}

}  // namespace

size_t SimplifyPolyline(std::vector<point_t>& points, float tolerance, float x_scale) {
    return points.empty() ? 0 : SimplifyPolylineRange(points, 0, points.size() - 1, tolerance * tolerance, x_scale);
}

size_t SimplifyPolylineRange(std::vector<point_t>& points, size_t first, size_t last, float squared_tolerance,
                             float x_scale) {
    if (first + 1 >= last)
        return 0;
    // The runs are finished from left to right, so the points that stay are packed behind the run being looked at.
    // The stack is our own, as a zigzag nests as deep as it is long.
    std::vector<size_t> run_ends = {last};
    size_t start = first;
    size_t packed = first;
    while (!run_ends.empty()) {
        const size_t end = run_ends.back();
        const farthest_t farthest = FindFarthest(std::span(points).subspan(start, end - start + 1), x_scale);
        if (end - start > 1 && farthest.squared_distance >= squared_tolerance) {
            // Without a tolerance, even points on the chord stay.
            run_ends.push_back(start + std::max<size_t>(farthest.index, 1));
        } else {
            points[++packed] = points[end];
            start = end;
            run_ends.pop_back();
        }
    }
    points.erase(points.begin() + packed + 1, points.begin() + last + 1);
    return last - packed;
}
