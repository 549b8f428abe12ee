#include "geometry/predicates.h"

#include <algorithm>

namespace {

size_t SegmentCount(size_t points, bool closed) {
    return closed || points == 0 ? points : points - 1;
}

point_t SegmentEnd(std::span<const point_t> points, size_t segment) {
    return points[segment + 1 < points.size() ? segment + 1 : 0];
}

// Twice the signed area between a segment and the equator.
double DoubledTrapezoid(point_t from, point_t to) {
    return (double{to.x} - from.x) * (double{to.y} + from.y);
}

// The second coordinate of the line through (u1, v1) and (u2, v2), where its first is u.
float Interpolate(double u1, double v1, double u2, double v2, double u) {
    return static_cast<float>(v1 + (v2 - v1) * (u - u1) / (u2 - u1));
}

std::optional<point_t> NearestOnSegment(point_t from, point_t to, point_t p, float tolerance, float x_scale) {
    const auto dx = static_cast<float>(x_scale * (double{to.x} - from.x));
    const float dy = to.y - from.y;
    const auto length = static_cast<float>(std::sqrt(double{dx} * dx + double{dy} * dy));
    if (length == 0)
        return std::nullopt;
    const double ux = dx / length;
    const double uy = dy / length;
    const double px = x_scale * (double{p.x} - from.x);
    const double py = double{p.y} - from.y;
    const auto across = static_cast<float>(py * ux - px * uy);
    const auto along = static_cast<float>(px * ux + py * uy);
    if (!(std::abs(across) < tolerance && -tolerance < along && along < length + tolerance))
        return std::nullopt;
    if (along < tolerance)
        return from;
    if (along > length - tolerance)
        return to;
    return point_t{static_cast<float>(from.x + ux * along / x_scale), static_cast<float>(from.y + uy * along)};
}

// `points` ends where the search does.
std::optional<segment_hit_t> FindSegmentFrom(std::span<const point_t> points, size_t first, point_t p, float tolerance,
                                             float x_scale, bool closed) {
    for (size_t i = first; i < SegmentCount(points.size(), closed); ++i) {
        if (const auto nearest = NearestOnSegment(points[i], SegmentEnd(points, i), p, tolerance, x_scale))
            return segment_hit_t{i, *nearest};
    }
    return std::nullopt;
}

std::optional<size_t> FindCrossedSegment(point_t from, point_t to, std::span<const point_t> points, bool closed) {
    for (size_t i = 0; i < SegmentCount(points.size(), closed); ++i) {
        if (SegmentsCross(from, to, points[i], SegmentEnd(points, i)))
            return i;
    }
    return std::nullopt;
}

// Of the ring, signed: positive when it runs clockwise. Single precision would lose a house at our latitudes.
double DoubledArea(std::span<const point_t> ring) {
    double sum = 0;
    for (size_t i = 0; i < ring.size(); ++i)
        sum += DoubledTrapezoid(ring[i], SegmentEnd(ring, i));
    return sum;
}

}  // namespace

bool IsClockwise(std::span<const point_t> ring) {
    return DoubledArea(ring) > 0;
}

float PolygonArea(std::span<const point_t> ring) {
    return ring.size() < 3 ? 0 : static_cast<float>(std::abs(DoubledArea(ring)) / 2);
}

float PolylineLength(std::span<const point_t> points) {
    return PolylineLengthRange(points, 0, points.size());
}

float PolylineLengthRange(std::span<const point_t> points, size_t first, size_t end) {
    if (points.size() < 2)
        return 0;
    const double x_scale = XScaleAt(points[0].y);
    double length = 0;
    for (size_t i = first; i + 1 < std::min(end, points.size()); ++i) {
        const double dx = x_scale * (double{points[i + 1].x} - points[i].x);
        const double dy = double{points[i + 1].y} - points[i].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return static_cast<float>(length);
}

std::optional<size_t> FindPointNear(std::span<const point_t> points, point_t p, float tolerance, float x_scale) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (PointsNear(points[i], p, tolerance, x_scale))
            return i;
    }
    return std::nullopt;
}

std::optional<segment_hit_t> FindSegmentNear(std::span<const point_t> points, point_t p, float tolerance, float x_scale,
                                             bool closed) {
    return FindSegmentFrom(points, 0, p, tolerance, x_scale, closed);
}

std::optional<segment_hit_t> FindSegmentNearInRange(std::span<const point_t> points, size_t first, size_t end,
                                                    point_t p, float tolerance, float x_scale, bool closed) {
    end = std::min(end, points.size());
    if (first + 1 >= end)
        return std::nullopt;
    return FindSegmentFrom(points.first(end), first, p, tolerance, x_scale, closed);
}

std::optional<rect_side_t> FindRectSideNear(const rect_t& rect, point_t p, float tolerance, float x_scale) {
    const point_t outline[] = {{rect.x0, rect.y0}, {rect.x0, rect.y1}, {rect.x1, rect.y1}, {rect.x1, rect.y0}};
    if (const auto hit = FindSegmentNear(outline, p, tolerance, x_scale, true))
        return static_cast<rect_side_t>(hit->segment);
    return std::nullopt;
}

// Counts the crossings of a ray to the west. A vertex on the ray counts as below it, so a ring that only touches the
// ray there crosses it twice or not at all.
containment_t PointInPolygon(std::span<const point_t> ring, point_t p) {
    bool inside = false;
    for (size_t i = 0; i < ring.size(); ++i) {
        const point_t from = ring[i];
        const point_t to = SegmentEnd(ring, i);
        if (from == to)
            continue;
        if (from == p || (from.y == p.y && to.y == p.y && IsBetween(p.x, from.x, to.x)))
            return kOnBoundary;
        if ((from.y > p.y) == (to.y > p.y))
            continue;
        const float x = to.y == p.y ? to.x : Interpolate(from.y, from.x, to.y, to.x, p.y);
        if (x == p.x)
            return kOnBoundary;
        inside ^= x < p.x;
    }
    return inside ? kInside : kOutside;
}

bool SegmentIntersectsRect(const rect_t& rect, point_t from, point_t to) {
    const auto meets_meridian = [&](float x) {
        return from.x != to.x && IsBetween(x, from.x, to.x) &&
               IsBetween(Interpolate(from.x, from.y, to.x, to.y, x), rect.y0, rect.y1);
    };
    const auto meets_parallel = [&](float y) {
        return from.y != to.y && IsBetween(y, from.y, to.y) &&
               IsBetween(Interpolate(from.y, from.x, to.y, to.x, y), rect.x0, rect.x1);
    };
    return meets_meridian(rect.x0) || meets_meridian(rect.x1) || meets_parallel(rect.y0) || meets_parallel(rect.y1) ||
           rect.ContainsPoint(from);
}

bool PolylineTouchesRect(const rect_t& rect, std::span<const point_t> points, bool closed) {
    for (size_t i = 0; i < SegmentCount(points.size(), closed); ++i) {
        const point_t to = SegmentEnd(points, i);
        if (rect.ContainsPoint(to) || SegmentIntersectsRect(rect, points[i], to))
            return true;
    }
    return false;
}

bool SegmentsCross(point_t a1, point_t a2, point_t b1, point_t b2) {
    constexpr double kEpsilon = 1e-10;
    const double ax = double{a2.x} - a1.x, ay = double{a2.y} - a1.y;
    const double bx = double{b2.x} - b1.x, by = double{b2.y} - b1.y;
    const double denominator = ax * by - ay * bx;
    if (std::abs(denominator) < kEpsilon)
        return false;
    const double ex = double{a1.x} - b1.x, ey = double{a1.y} - b1.y;
    const auto is_inner = [](double fraction) { return kEpsilon < fraction && fraction < 1 - kEpsilon; };
    return is_inner((bx * ey - by * ex) / denominator) && is_inner((ax * ey - ay * ex) / denominator);
}

bool SegmentCrossesPolyline(point_t from, point_t to, std::span<const point_t> points, bool closed) {
    return FindCrossedSegment(from, to, points, closed).has_value();
}

std::optional<std::pair<size_t, size_t>> PolylinesCross(std::span<const point_t> a, std::span<const point_t> b,
                                                        bool closed) {
    for (size_t i = 0; i < SegmentCount(a.size(), closed); ++i) {
        if (const auto crossed = FindCrossedSegment(a[i], SegmentEnd(a, i), b, closed))
            return std::pair(i, *crossed);
    }
    return std::nullopt;
}

void RemoveDuplicatePoints(std::vector<point_t>& points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
}
