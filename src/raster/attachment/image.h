// A raster image attached to a map.
#pragma once

#include <list>

#include "core/coordinates.h"
#include "core/file_ref.h"

struct image_t : file_ref_t {
    rect_t bounds;
    point_t offset;  // By which the user has moved the image, in degrees.
    bool hidden = false;
    bool no_fill = false;  // Not written as an attachment line.
};

// Moves the images of `from` to the end of `into`.
inline void MergeImageLists(std::list<image_t>& into, std::list<image_t>& from) {
    into.splice(into.end(), from);
}
