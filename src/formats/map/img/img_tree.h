// A sub-map's TRE sub-file: its bounds, its levels, and the subdivisions into which each level is cut.
#pragma once

#include <optional>
#include <vector>

#include "core/map.h"
#include "formats/map/img/img_file.h"
#include "formats/map/img/img_geometry.h"
#include "formats/map/img/img_labels.h"

struct img_subdiv_t {
    uint32_t data_offset = 0;  // In the data area of the RGN sub-file.
    uint8_t kinds = 0;         // Bits 4 to 7: it has points, indexed points, polylines, polygons.
    img_position_t centre;
    uint8_t level = 0;  // Of the document.
    int shift = 0;
};

struct img_tree_t {
    rect_t bounds;
    std::vector<img_subdiv_t> subdivs;  // The coarsest level first.
    size_t declared_subdivs = 0;        // Those that the file does not hold are empty.
};

// Gives the map its levels and TreSize. Nothing, after a warning, when the sub-file is unusable.
std::optional<img_tree_t> ReadImgTree(const img_header_t& tre, map_t& map);

fstring ReadImgCopyright(const img_header_t& tre, img_labels_t& labels);
