// A grid of heights attached to a map.
#pragma once

#include <list>

#include "core/coordinates.h"
#include "core/file_ref.h"

// The range of no heights at all: any height widens it.
constexpr float kNoHeightMin = 10000;
constexpr float kNoHeightMax = -10000;

struct height_map_t : file_ref_t {
    rect_t bounds;

    // What its picture covers.
    rect_t PictureBounds() const { return bounds; }
    float MinHeight() const { return kNoHeightMin; }
    float MaxHeight() const { return kNoHeightMax; }
};

// Moves the height maps of `from` to the end of `into`.
inline void MergeHeightMapLists(std::list<height_map_t>& into, std::list<height_map_t>& from) {
    into.splice(into.end(), from);
}
