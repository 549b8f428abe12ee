// A grid of terrain heights attached to a map, with the shaded picture that shows it. Copies share both.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "raster/attachment/image.h"

// A sample without a height.
constexpr float kNoHeight = 1e38f;

// In metres. A new one is empty, and any height on earth widens it.
struct height_range_t {
    float min = 10000;
    float max = -10000;

    bool operator==(const height_range_t&) const = default;
    bool IsEmpty() const { return max < min; }
    bool Contains(float height) const { return min <= height && height <= max; }
    void Extend(height_range_t other) { *this = {std::min(min, other.min), std::max(max, other.max)}; }
};

// At least 2 x 2 samples.
struct height_grid_t {
    int width = 0;
    int height = 0;
    std::vector<float> samples;  // Rows from south to north, each from west to east.
    height_range_t range;

    float At(int column, int row) const { return samples[static_cast<size_t>(row) * width + column]; }
};

struct height_map_t : file_ref_t {
    height_map_t() : file_ref_t({}, /*is_referenced=*/true) {}

    std::shared_ptr<const height_grid_t> grid;  // Null only in a removed one.
    rect_t bounds;                              // Through the outer samples.
    image_t rendering;
    height_range_t rendered_range;  // Over which the colours of the rendering run.

    std::unique_ptr<file_ref_t> Detach() override;
    void Restore(std::unique_ptr<file_ref_t> detached) override;

    // Half a cell more than the bounds, on every side.
    rect_t PictureBounds() const { return rendering.bounds; }
    height_range_t Range() const { return grid ? grid->range : height_range_t(); }

    // Makes the rendering anew. False, and the old one stays, when g_CancelFlag interrupted it or memory ran out.
    bool Render(height_range_t range, float x_scale, progress_range_t progress);
};

// Moves the height maps of `from` that are not removed to the end of `into`.
void MergeHeightMapLists(std::list<height_map_t>& into, std::list<height_map_t>& from);

// Fits the document's colours to the heights of the height maps that it shows, and redraws.
void UpdateHeightRange();
