#include "shell/view/mini_map_layout.h"

namespace {

constexpr int kShortSidePx = 100;
constexpr int kMaxLongSidePx = 600;
// The frame stands this far outside the view's rectangle.
constexpr int kFrameGapPx = 2;

// value * numerator / denominator, for a positive denominator.
int Scaled(int value, int numerator, int denominator) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{value} * numerator / denominator, -kMaxPixel, kMaxPixel));
}

int LongSide(int long_extent, int short_extent) {
    return short_extent > 0 ? std::min(Scaled(long_extent, kShortSidePx, short_extent), kMaxLongSidePx) : kShortSidePx;
}

}  // namespace

pixel_size_t MiniMapPictureSize() {
    const auto [across, upward] = g_ViewExtentPx;
    if (upward > across)
        return {kShortSidePx, LongSide(upward, across)};
    return {LongSide(across, upward), kShortSidePx};
}

std::optional<mini_map_frame_t> MiniMapFrame(pixel_size_t picture) {
    const pixel_t extent = g_ViewExtentPx;
    if (extent.x <= 0 || extent.y <= 0)
        return std::nullopt;
    const int left = Scaled(picture.width, g_ViewOriginPx.x, extent.x) - kFrameGapPx;
    const int bottom = picture.height + kFrameGapPx - Scaled(picture.height, g_ViewOriginPx.y, extent.y);
    return mini_map_frame_t{left, bottom - Scaled(picture.height, g_ViewSize.height, extent.y) - 2 * kFrameGapPx,
                            left + Scaled(picture.width, g_ViewSize.width, extent.x) + 2 * kFrameGapPx, bottom};
}

std::optional<pixel_t> OriginForMiniMapClick(pixel_size_t picture, pixel_t click) {
    const bool wider = g_ViewExtentPx.x > g_ViewSize.width;
    const bool taller = g_ViewExtentPx.y > g_ViewSize.height;
    if ((!wider && !taller) || picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    pixel_t origin = g_ViewOriginPx;
    if (wider)
        origin.x = Scaled(g_ViewExtentPx.x, click.x - 1, picture.width) - g_ViewSize.width / 2;
    if (taller)
        origin.y = Scaled(g_ViewExtentPx.y, picture.height - click.y + 1, picture.height) - g_ViewSize.height / 2;
    return origin;
}
