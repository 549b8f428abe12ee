// Turns a height map into contour lines of the document.
#pragma once

#include <vector>

#include "core/map.h"

// Which kind of contour one interval stands for.
enum class contour_step_t { kMajor, kIntermediate, kMinor };

struct contour_options_t {
    const type_set_t* type_set = &g_NullTypeSet;  // For a document that has none.
    float interval = 10;                          // Above 0.
    elevation_unit_t interval_unit = kMetres;
    bool only_one = false;  // Only the lowest contour.
    contour_step_t step = contour_step_t::kMinor;
    bool remove_spikes = true;
    // Smaller rings, in square metres, and shorter lines, in metres, are dropped.
    float min_area = 0;
    float min_length = 0;
    std::vector<uint8_t> levels;  // Rising; each gets a copy of every line.
};

// One undoable action. The caller redraws.
bool GenerateContours(const height_map_t& heights, const contour_options_t& options);
