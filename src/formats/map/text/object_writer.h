// Writes the section of one object of a text map.
#pragma once

#include "core/map_header.h"
#include "core/rgn.h"
#include "formats/map/text/line_writer.h"

struct object_style_t {
    const type_set_t& type_set;
    const map_levels_t& levels;  // As they are written.
    bool poi_dialect;
    uint8_t highest_level;  // What lies on a higher level is written on this one.
};

// Also notes in the object, its elements and its origins where they have landed. The map's address items must have
// their numbers.
void WriteObject(CLineWriter& out, rgn_t& object, const object_style_t& style);
