// The picture of a height grid: colours by height, darkened where the ground turns away from a light in the north-west.
#pragma once

#include <memory>
#include <span>

#include "core/progress.h"
#include "raster/heights/height_map.h"
#include "raster/image/image_buffer.h"

// A brightness of about 0 to 1 for each sample. False when g_CancelFlag interrupted it.
bool ComputeHillShading(const height_grid_t& grid, float x_scale, std::span<float> shades, progress_range_t progress);

// From red at the top of the range through yellow, green, cyan and blue to magenta; grey outside it.
std::shared_ptr<CImageBuffer> ColorizeHeights(const height_grid_t& grid, std::span<const float> shades,
                                              height_range_t range, progress_range_t progress);
