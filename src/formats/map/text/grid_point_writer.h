// Writes the points of one level so that the reader brings each back to the node of the level's grid that it stands on.
//
// The nearest float to a node is up to half a float step from it, and its five decimals another half of the fifth
// decimal; the reader's float of those decimals adds half a step more. Beyond 64 degrees a float's step is 7.6e-6, and
// the three can add up to more than half of a 24-bit grid's 2.1e-5: the node read back is the next one, and every save
// would move the point again. Such a coordinate is written as the decimals on the other side of its float, which lie
// nearer to the node; where no text of these decimals would come back, with more.
#pragma once

#include "core/coordinates.h"
#include "core/types/type_set.h"
#include "formats/map/text/line_writer.h"

class grid_point_writer_t {
public:
    grid_point_writer_t(const type_set_t& type_set, const map_levels_t& levels, size_t level, int decimals);

    // "(latitude,longitude)", with the writer's decimals or more. A point off the grid, or on a level without one, is
    // written as it is.
    void Put(CLineWriter& out, point_t point) const;

private:
    void Correct(point_t point, fixed_text_t& latitude, fixed_text_t& longitude) const;
    // Where the reader puts a coordinate that it reads as the text, the rest of the point being as it is.
    point_t ReadBack(point_t point, float point_t::*coordinate, std::string_view text) const;
    fixed_text_t TextThatComesBack(point_t point, float point_t::*coordinate) const;

    const type_set_t& type_set_;
    const map_levels_t& levels_;
    size_t level_;
    int decimals_;
    double checked_from_;  // Nearer to 0, every coordinate on the grid comes back.
};
