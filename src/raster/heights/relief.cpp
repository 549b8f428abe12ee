#include "raster/heights/relief.h"

#include "core/numeric.h"

namespace {

// Degrees per metre, ten times over: true slopes would hardly show.
constexpr float kSlopeFactor = 0.00009f;
// A picture whose brightest place is darker than this is brightened.
constexpr float kDimShade = 0.8f;
// The colours run through five bands, in each of which one channel rises or falls.
constexpr float kBandWidth = 40;
constexpr float kRampLength = 5 * kBandWidth;

// Samples take their slope from a neighbour in pairs; the last one looks back.
int NeighbourStep(int index, int count) {
    return index % 2 == 0 && index + 1 < count ? 1 : -1;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(FloorFloatToInt(value), 0, 255));
}

// `depth` is 0 at the top of the ramp.
color_pixel_t RampColor(float depth, float shade) {
    const uint8_t full = ToByte(255 * shade);
    const int band = FloorFloatToInt(depth / kBandWidth);
    const float into_band = depth - static_cast<float>(band) * kBandWidth;
    const float rise = band % 2 == 0 ? into_band : kBandWidth - into_band;
    const uint8_t ramp = ToByte(255 / kBandWidth * rise * shade + 0.5f);
    switch (band) {
        case 0: return {0, ramp, full, kOpaque};
        case 1: return {0, full, ramp, kOpaque};
        case 2: return {ramp, full, 0, kOpaque};
        case 3: return {full, ramp, 0, kOpaque};
        case 4: return {full, 0, ramp, kOpaque};
        default: return {ramp, 0, full, kOpaque};
    }
}

}  // namespace

bool ComputeHillShading(const height_grid_t& grid, float x_scale, std::span<float> shades, progress_range_t progress) {
    const float slope_x = static_cast<float>(grid.width) * kSlopeFactor / x_scale;
    const float slope_y = static_cast<float>(grid.height) * kSlopeFactor;
    const float light_length = std::sqrt(6.0f);
    float brightest = 0;
    auto shade = shades.begin();
    for (int row = 0; row < grid.height; ++row) {
        if (g_CancelFlag)
            return false;
        const int row_step = NeighbourStep(row, grid.height);
        for (int column = 0; column < grid.width; ++column, ++shade) {
            const int column_step = NeighbourStep(column, grid.width);
            const float z = grid.At(column, row);
            const float beside = grid.At(column + column_step, row);
            const float above = grid.At(column, row + row_step);
            if (z == kNoHeight || beside == kNoHeight || above == kNoHeight) {
                *shade = 1;
                continue;
            }
            const float gx = (z - beside) * static_cast<float>(column_step) * slope_x;
            const float gy = (z - above) * static_cast<float>(row_step) * slope_y;
            *shade = std::max(0.0f, (gy - gx + 2) / std::sqrt(gx * gx + gy * gy + 1) / light_length * 0.5f + 0.5f);
            brightest = std::max(brightest, *shade);
        }
        progress.Report(row, grid.height);
    }
    if (brightest > 0 && brightest <= kDimShade) {
        for (float& value : shades)
            value /= brightest;
    }
    return true;
}

std::shared_ptr<CImageBuffer> ColorizeHeights(const height_grid_t& grid, std::span<const float> shades,
                                              height_range_t range, progress_range_t progress) {
    const auto picture = std::make_shared<CImageBuffer>(grid.width, grid.height, pixel_format_t::kColor);
    const float per_metre = 1 / (range.max - range.min + 1);
    size_t sample = 0;
    for (int row = 0; row < grid.height; ++row) {
        for (color_pixel_t& pixel : picture->Row<color_pixel_t>(grid.height - 1 - row)) {
            const float z = grid.samples[sample];
            const float shade = shades[sample++];
            if (range.Contains(z)) {
                pixel = RampColor((1 - per_metre * (z - range.min)) * kRampLength, shade);
            } else {
                const uint8_t grey = ToByte(255 * shade + 0.5f);
                pixel = {grey, grey, grey, kOpaque};
            }
        }
        progress.Report(row, grid.height);
    }
    return picture;
}
