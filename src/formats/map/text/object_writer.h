// Writes the section of one object of a text map.
#pragma once

#include "core/rgn.h"
#include "formats/map/text/line_writer.h"

// Also notes in the object, its elements and its origins where they have landed. The map's address items must have
// their numbers.
void WriteObject(CLineWriter& out, rgn_t& object, const type_set_t& type_set, bool poi_dialect);
