#include "shell/view/direction_arrows.h"

namespace {

constexpr int kSpacingPx = 70;
constexpr int kMinSegmentPx = 17;
// Of an arrowhead, and from its tip to the end of the segment.
constexpr int kLengthPx = 8;
constexpr int kHalfWidthPx = 3;

}  // namespace

std::vector<arrowhead_t> PlaceDirectionArrows(std::span<const point_t> line) {
    std::vector<arrowhead_t> arrows;
    double since_last = kSpacingPx;
    for (size_t i = line.size(); i > 1; --i) {
        const pixel_t start = MapToView(line[i - 2]);
        const pixel_t end = MapToView(line[i - 1]);
        const double dx = end.x - start.x;
        const double dy = end.y - start.y;
        const double length = std::floor(std::sqrt(dx * dx + dy * dy));
        if (since_last < kSpacingPx || length < kMinSegmentPx) {
            since_last += length;
            continue;
        }
        since_last = 0;
        const auto behind = [&](pixel_t from, int sideways) {
            return pixel_t{RoundToInt(from.x - (kLengthPx * dx + sideways * dy) / length),
                           RoundToInt(from.y - (kLengthPx * dy - sideways * dx) / length)};
        };
        const pixel_t tip = behind(end, 0);
        arrows.push_back({tip, behind(tip, kHalfWidthPx), behind(tip, -kHalfWidthPx)});
    }
    return arrows;
}
