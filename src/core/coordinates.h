// Points and rectangles in degrees: x is the longitude, y the latitude.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

// The geodesy and all stored lengths take pi in single precision.
constexpr float kPiFloat = 3.1415927f;
// The ground length of one degree of latitude in the lengths and areas shown to the user.
constexpr double kMetresPerDegree = 40000000.0 / 360;

struct point_t {
    float x = 0;
    float y = 0;

    bool operator==(const point_t&) const = default;
};

// The bounds belong to the rectangle. A new one is empty, and grows to exactly the first thing added.
struct rect_t {
    float x0 = 200;
    float y0 = 200;
    float x1 = -200;
    float y1 = -200;

    bool operator==(const rect_t&) const = default;

    bool IsEmpty() const { return x0 > x1 || y0 > y1; }
    bool IsPoint() const { return x0 == x1 && y0 == y1; }
    float Width() const { return x0 < x1 ? x1 - x0 : 0; }
    float Height() const { return y0 < y1 ? y1 - y0 : 0; }
    point_t Center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }

    bool ContainsPoint(point_t p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
    bool ContainsRect(const rect_t& r) const { return x0 <= r.x0 && r.x1 <= x1 && y0 <= r.y0 && r.y1 <= y1; }
    bool Intersects(const rect_t& r) const { return x0 <= r.x1 && r.x0 <= x1 && y0 <= r.y1 && r.y0 <= y1; }

    void ExtendByPoint(point_t p) { ExtendByRect({p.x, p.y, p.x, p.y}); }
    void ExtendByRect(const rect_t& r) {
        *this = {std::min(x0, r.x0), std::min(y0, r.y0), std::max(x1, r.x1), std::max(y1, r.y1)};
    }
    rect_t Inflated(float dx, float dy) const { return {x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
};

// Whether a point can be a position on the earth. Longitudes up to 360 pass, as some sources count them eastward
// from Greenwich all the way round; no number, an infinity or a latitude beyond a pole does not.
inline bool IsOnEarth(point_t point) {
    constexpr float kMaxLatitude = 90;
    constexpr float kMaxLongitude = 360;
    return std::abs(point.y) <= kMaxLatitude && std::abs(point.x) <= kMaxLongitude;
}

// Empty when they do not overlap.
inline rect_t IntersectRects(const rect_t& a, const rect_t& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

inline rect_t BoundsOf(std::span<const point_t> points) {
    rect_t bounds;
    for (const point_t point : points)
        bounds.ExtendByPoint(point);
    return bounds;
}

// The factor that turns a difference of longitudes at this latitude into a distance in degrees of latitude.
inline float XScaleAt(float latitude) {
    // The cosine is taken in double: the C libraries of our builds round that of a float differently.
    return static_cast<float>(std::cos(static_cast<double>(latitude * kPiFloat / 180)));
}
