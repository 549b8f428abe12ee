// Questions about rings and polylines: orientation, measures, nearness, containment and crossings.
//
// With `closed`, the segment from the last point back to the first counts too. Lengths and tolerances are in degrees
// of latitude; `x_scale` (see XScaleAt) turns differences of longitude into those.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/coordinates.h"

// The bounds count, and may come in either order.
inline bool IsBetween(float value, float a, float b) {
    return (a <= value && value <= b) || (b <= value && value <= a);
}

// With y growing north.
bool IsClockwise(std::span<const point_t> ring);
// In square degrees, without regard to the latitude.
float PolygonArea(std::span<const point_t> ring);
// The latitude of the first of all points scales every segment.
float PolylineLength(std::span<const point_t> points);
float PolylineLengthRange(std::span<const point_t> points, size_t first, size_t end);

inline bool PointsNear(point_t a, point_t b, float tolerance, float x_scale) {
    return std::abs(a.x - b.x) * x_scale <= tolerance && std::abs(a.y - b.y) <= tolerance;
}
// The index of the first such point.
std::optional<size_t> FindPointNear(std::span<const point_t> points, point_t p, float tolerance, float x_scale);

struct segment_hit_t {
    size_t segment = 0;  // The index of its first point.
    point_t nearest;     // Within the tolerance of an end of the segment, that end itself.
};

// The first such segment, not the nearest. A segment without length is never found.
std::optional<segment_hit_t> FindSegmentNear(std::span<const point_t> points, point_t p, float tolerance, float x_scale,
                                             bool closed);
// Among the points from `first` up to `end`, of which there must be two; the closing segment runs to points[0].
std::optional<segment_hit_t> FindSegmentNearInRange(std::span<const point_t> points, size_t first, size_t end,
                                                    point_t p, float tolerance, float x_scale, bool closed);

enum class rect_side_t { kWest, kNorth, kEast, kSouth };
std::optional<rect_side_t> FindRectSideNear(const rect_t& rect, point_t p, float tolerance, float x_scale);

enum containment_t : int { kOutside = -1, kOnBoundary = 0, kInside = 1 };
containment_t PointInPolygon(std::span<const point_t> ring, point_t p);

bool SegmentIntersectsRect(const rect_t& rect, point_t from, point_t to);
// Only segments touch: an open polyline of one point does not.
bool PolylineTouchesRect(const rect_t& rect, std::span<const point_t> points, bool closed);

// Strictly inside both: to touch with an end, or to overlap along one line, is not to cross.
bool SegmentsCross(point_t a1, point_t a2, point_t b1, point_t b2);
bool SegmentCrossesPolyline(point_t from, point_t to, std::span<const point_t> points, bool closed);
// The first crossing segments: the index in a, and that in b.
std::optional<std::pair<size_t, size_t>> PolylinesCross(std::span<const point_t> a, std::span<const point_t> b,
                                                        bool closed);

// Keeps the first point of each run of equal ones.
void RemoveDuplicatePoints(std::vector<point_t>& points);
