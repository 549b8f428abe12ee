#include "shell/view/grid.h"

#include <cmath>

#include "core/text_scan.h"
#include "shell/view/view_transform.h"

namespace {

constexpr double kSteps[] = {1.0 / 60, 1.0 / 30, 1.0 / 12, 1.0 / 6, 1.0 / 3, 1.0 / 2, 1, 2, 5, 10, 20, 45, 60, 90, 180};
constexpr int kWantedSpacingPx = 100;
constexpr float kHalfMinute = 0.0083333337f;

// Zoomed far out, the view reaches beyond the poles and the antimeridian, where no line of the grid is.
constexpr double kLastMeridian = 180, kLastParallel = 90;

std::vector<grid_line_t> LinesBetween(float from, float to, double limit, int size, float pixels_per_degree,
                                      int (*to_pixel)(float)) {
    const double step = GridStepDegrees(std::min(size / 2, kWantedSpacingPx) / pixels_per_degree);
    const double first = std::ceil(from / step - 0.5);
    // However far the view is zoomed out, it has no room for more lines than pixels.
    const int count = std::min(FloorDoubleToInt(std::floor(to / step + 0.5) - first + 1), size);
    std::vector<grid_line_t> lines;
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<float>((first + i) * step);
        if (std::abs(value) > limit)
            continue;
        if (const int pixel = to_pixel(value); 0 <= pixel && pixel < size)
            lines.push_back({pixel, FormatGridLabel(value, static_cast<float>(step))});
    }
    return lines;
}

}  // namespace

double GridStepDegrees(double degrees) {
    return *std::lower_bound(std::begin(kSteps), std::end(kSteps) - 1, degrees);
}

std::string FormatGridLabel(float value, float step) {
    const float magnitude = std::abs(value);
    const int degrees = FloorFloatToInt(magnitude + kHalfMinute);
    if (step >= 1)
        return Format("%d%s", degrees, g_DegreeSign.c_str());
    return Format("%d%s %02d'", degrees, g_DegreeSign.c_str(), RoundToInt((magnitude - degrees) * 60));
}

std::vector<grid_line_t> VisibleMeridians() {
    const rect_t visible = GetVisibleMapRect();
    return LinesBetween(visible.x0, visible.x1, kLastMeridian, g_ViewSize.width, g_PixelsPerDegree.x, MapToViewX);
}

std::vector<grid_line_t> VisibleParallels() {
    const rect_t visible = GetVisibleMapRect();
    return LinesBetween(visible.y0, visible.y1, kLastParallel, g_ViewSize.height, g_PixelsPerDegree.y, MapToViewY);
}
