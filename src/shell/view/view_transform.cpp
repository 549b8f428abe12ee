#include "shell/view/view_transform.h"

namespace {

int TruncateToPixel(float value) {
    return FloorToPixel(std::trunc(value));
}

void ScrollAxisTo(int origin, int size, int extent, float pixels_per_degree, int& view_origin, float& view_offset) {
    if (origin == view_origin)
        return;
    view_origin = size > extent ? origin : std::clamp(origin, -kScrollMarginPx, extent - size + kScrollMarginPx);
    view_offset = view_origin / pixels_per_degree;
}

}  // namespace

point_t ViewToMap(int x, int y) {
    return {x / g_PixelsPerDegree.x + (g_ViewOffset.x + g_Map.bbox.x0),
            (g_ViewSize.height - 1 - y) / g_PixelsPerDegree.y + (g_ViewOffset.y + g_Map.bbox.y0)};
}

rect_t GetVisibleMapRect() {
    const std::lock_guard lock(g_MapLock);
    const float x0 = g_Map.bbox.x0 + g_ViewOffset.x;
    const float y0 = g_Map.bbox.y0 + g_ViewOffset.y;
    return {x0, y0, x0 + g_ViewSize.width / g_PixelsPerDegree.x, y0 + g_ViewSize.height / g_PixelsPerDegree.y};
}

bool IsMapExtentEmpty() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.bbox.IsEmpty();
}

float ViewXScale(const map_t& map) {
    constexpr float kMinXScale = 0.001f;
    return map.x_scale > kMinXScale ? map.x_scale : kMinXScale;
}

float PixelsPerDegreeX(float scale) {
    return static_cast<float>(kMetresPerEquatorDegree / scale * ViewXScale(g_Map));
}

float PixelsPerDegreeY(float scale) {
    return static_cast<float>(kMetresPerEquatorDegree / scale);
}

void UpdateViewTransform() {
    const std::lock_guard lock(g_MapLock);
    const point_t density = {PixelsPerDegreeX(g_ViewScale), PixelsPerDegreeY(g_ViewScale)};
    const float width = g_Map.bbox.Width();
    const float height = g_Map.bbox.Height();
    g_PixelsPerDegree = density;
    g_ViewOriginPx = {TruncateToPixel(g_ViewOffset.x * density.x), TruncateToPixel(g_ViewOffset.y * density.y)};
    g_ViewExtentPx = {width > 0 ? TruncateToPixel(width * density.x) : g_ViewSize.width,
                      height > 0 ? TruncateToPixel(height * density.y) : g_ViewSize.height};
}

void KeepViewInPlace(const rect_t& old_box) {
    if (old_box.IsEmpty() || g_Map.bbox == old_box || !g_Map.bbox.ContainsRect(old_box))
        return;
    g_ViewOffset.x += old_box.x0 - g_Map.bbox.x0;
    g_ViewOffset.y += old_box.y0 - g_Map.bbox.y0;
    UpdateViewTransform();
}

void ScrollViewTo(int origin_x, int origin_y) {
    ScrollAxisTo(origin_x, g_ViewSize.width, g_ViewExtentPx.x, g_PixelsPerDegree.x, g_ViewOriginPx.x, g_ViewOffset.x);
    ScrollAxisTo(origin_y, g_ViewSize.height, g_ViewExtentPx.y, g_PixelsPerDegree.y, g_ViewOriginPx.y, g_ViewOffset.y);
    FireOnPositionChange();
}

void CenterViewOn(point_t point) {
    const std::lock_guard lock(g_MapLock);
    g_ViewOffset = {point.x - g_Map.bbox.x0 - g_ViewSize.width * 0.5f / g_PixelsPerDegree.x,
                    point.y - g_Map.bbox.y0 - g_ViewSize.height * 0.5f / g_PixelsPerDegree.y};
    g_ViewOriginPx = {FloorToPixel(g_PixelsPerDegree.x * g_ViewOffset.x + 0.5f),
                      FloorToPixel(g_PixelsPerDegree.y * g_ViewOffset.y + 0.5f)};
    FireOnPositionChange();
}
