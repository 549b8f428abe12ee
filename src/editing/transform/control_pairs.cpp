#include "editing/transform/control_pairs.h"

#include <limits>

#include "geometry/fits.h"
#include "geometry/linear_system.h"

namespace {

template <size_t Count>
std::array<point_t, Count> FirstPoints(const control_pairs_t& pairs, point_t control_pair_t::*end) {
    std::array<point_t, Count> points;
    for (size_t i = 0; i < Count; ++i)
        points[i] = pairs[i].*end;
    return points;
}

// One or two steps of a float among these coordinates.
double FloatPrecision(const rect_t& bounds) {
    const float largest = std::max({-bounds.x0, -bounds.y0, bounds.x1, bounds.y1});
    return double{largest} * std::numeric_limits<float>::epsilon();
}

bool LieOnOneLine(std::span<const point_t> points) {
    // The line runs through the two points that are farthest apart in the box's longer direction.
    const rect_t bounds = BoundsOf(points);
    const auto [from, to] =
        std::ranges::minmax(points, {}, bounds.Width() > bounds.Height() ? &point_t::x : &point_t::y);
    const double dx = double{to.x} - from.x;
    const double dy = double{to.y} - from.y;
    // Both the line and the point have been rounded.
    const double limit = 2 * FloatPrecision(bounds) * std::hypot(dx, dy);
    return std::ranges::all_of(points, [&](point_t point) {
        return std::abs((double{point.x} - from.x) * dy - (double{point.y} - from.y) * dx) <= limit;
    });
}

// xx x^2 + xy x y + yy y^2 + x x + y y + k.
struct quadratic_component_t {
    double xx, xy, yy, x, y, k;
};

// It is solved with the sources' box scaled to -1..1. There a pivot as small as their rounding shows that they lie on
// one conic, as two rows of three do; in degrees nothing tells such a pivot from a sound one.
std::optional<quadratic_component_t> FitQuadraticComponent(const control_pairs_t& pairs, const rect_t& box,
                                                           float point_t::*axis) {
    const double x0 = box.Center().x;
    const double y0 = box.Center().y;
    const double half_width = box.Width() / 2;
    const double half_height = box.Height() / 2;
    linear_system_t system(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const double u = (pairs[i].source.x - x0) / half_width;
        const double v = (pairs[i].source.y - y0) / half_height;
        system.rows[i].coefficients = {u * u, u * v, v * v, u, v, 1};
        system.rows[i].rhs = pairs[i].target.*axis;
    }
    const auto solution = system.Solve(FloatPrecision(box) / std::min(half_width, half_height));
    if (!solution)
        return std::nullopt;

    const std::vector<double>& scaled = *solution;
    const double xx = scaled[0] / (half_width * half_width);
    const double xy = scaled[1] / (half_width * half_height);
    const double yy = scaled[2] / (half_height * half_height);
    const double x = scaled[3] / half_width;
    const double y = scaled[4] / half_height;
    const double k = scaled[5] + xx * x0 * x0 + xy * x0 * y0 + yy * y0 * y0 - x * x0 - y * y0;
    return quadratic_component_t{xx, xy, yy, x - 2 * xx * x0 - xy * y0, y - 2 * yy * y0 - xy * x0, k};
}

}  // namespace

bool HasAllPairs(const control_pairs_t& pairs, transform_mode_t mode) {
    return std::ranges::all_of(std::span(pairs).first(ControlPairCount(mode)), &control_pair_t::set);
}

bool ArePairsInside(const control_pairs_t& pairs, const rect_t& bounds) {
    return std::ranges::all_of(pairs, [&](const control_pair_t& pair) {
        return !pair.set || (bounds.ContainsPoint(pair.source) && bounds.ContainsPoint(pair.target));
    });
}

affine_t FitShift(const control_pairs_t& pairs) {
    const control_pair_t& pair = pairs.front();
    return {.m4 = pair.target.x - pair.source.x, .m5 = pair.target.y - pair.source.y};
}

std::optional<affine_t> FitAffine(const control_pairs_t& pairs) {
    const auto sources = FirstPoints<ControlPairCount(tmAffine)>(pairs, &control_pair_t::source);
    const auto targets = FirstPoints<ControlPairCount(tmAffine)>(pairs, &control_pair_t::target);
    const auto x = FitAffineComponent(sources, {targets[0].x, targets[1].x, targets[2].x});
    const auto y = FitAffineComponent(sources, {targets[0].y, targets[1].y, targets[2].y});
    if (!x || !y || LieOnOneLine(sources) || LieOnOneLine(targets))
        return std::nullopt;
    return affine_t{x->a, x->b, y->a, y->b, x->c, y->c};
}

std::optional<quadratic_t> FitQuadratic(const control_pairs_t& pairs) {
    const auto sources = FirstPoints<kMaxControlPairs>(pairs, &control_pair_t::source);
    if (LieOnOneLine(sources) || LieOnOneLine(FirstPoints<kMaxControlPairs>(pairs, &control_pair_t::target)))
        return std::nullopt;
    const auto x = FitQuadraticComponent(pairs, BoundsOf(sources), &point_t::x);
    const auto y = FitQuadraticComponent(pairs, BoundsOf(sources), &point_t::y);
    if (!x || !y)
        return std::nullopt;
    return quadratic_t{x->x, x->y, y->x, y->y, x->k, y->k, x->xx, x->xy, x->yy, y->xx, y->xy, y->yy};
}
