// Reads one sub-map of an IMG container. Its routing graph (the NOD sub-file) is not read.
#pragma once

#include "core/map.h"
#include "formats/map/img/img_file.h"
#include "formats/map/map_loader.h"

// The place of a sub-file in the image; the offset is 0 when there is none.
struct img_extent_t {
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct img_submap_t {
    img_extent_t rgn, tre, lbl, net, nod;
};

load_result_t LoadImgSubmap(img_file_t& file, const img_submap_t& submap, progress_range_t progress, map_t& map);
