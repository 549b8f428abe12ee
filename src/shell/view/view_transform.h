// Which part of g_Map the view shows, and the conversions between degrees and the view's pixels.
//
// All positions count from the south-west corner of the map's box. The state changes only on the main thread and is
// guarded by g_MapLock where it is read together with that box; the conversions take no lock themselves.
#pragma once

#include "core/document.h"
#include "core/numeric.h"

struct pixel_t {
    int x = 0;
    int y = 0;

    bool operator==(const pixel_t&) const = default;
};

struct pixel_size_t {
    int width = 0;
    int height = 0;

    bool operator==(const pixel_size_t&) const = default;
};

constexpr double kMetresPerEquatorDegree = 111319.49389102063;
constexpr float kInitialViewScale = 500;

// How far the view may be scrolled beyond the map.
constexpr int kScrollMarginPx = 50;

// Metres per pixel; always positive and finite.
inline float g_ViewScale = kInitialViewScale;
inline point_t g_PixelsPerDegree{1, 1};
// From the corner of the map's box to the point at the view's left and bottom edges: in degrees, and in pixels.
inline point_t g_ViewOffset;
inline pixel_t g_ViewOriginPx;
// The size of the map's box; that of the view in a direction in which the box has none.
inline pixel_t g_ViewExtentPx;
inline pixel_size_t g_ViewSize;

// Pixel values saturate here, which leaves room to add a few of them.
constexpr int kMaxPixel = 1 << 29;

inline int FloorToPixel(float value) {
    return std::clamp(FloorFloatToInt(value), -kMaxPixel, kMaxPixel);
}

inline int MapToViewX(float x) {
    return FloorToPixel((x - g_Map.bbox.x0 - g_ViewOffset.x) * g_PixelsPerDegree.x + 0.5f);
}

inline int MapToViewY(float y) {
    return g_ViewSize.height - 1 - FloorToPixel((y - g_Map.bbox.y0 - g_ViewOffset.y) * g_PixelsPerDegree.y + 0.5f);
}

inline pixel_t MapToView(point_t point) {
    return {MapToViewX(point.x), MapToViewY(point.y)};
}

point_t ViewToMap(int x, int y);
rect_t GetVisibleMapRect();
// The map has no box: there is nothing to show, and no pixel stands for a position.
bool IsMapExtentEmpty();

// The map's x scale, kept positive at the poles too.
float ViewXScale(const map_t& map);
float PixelsPerDegreeX(float scale);
float PixelsPerDegreeY(float scale);

// Derives the pixels per degree, the origin and the extent from the scale, the offset and the map's box.
void UpdateViewTransform();
// After an edit that may have made the map's box larger: the view stays on the same place of the map.
void KeepViewInPlace(const rect_t& old_box);

// These two do not redraw. The origin is kept near the map; the centre is not.
void ScrollViewTo(int origin_x, int origin_y);
void CenterViewOn(point_t point);
