// The objects of a sub-map's RGN sub-file. An object is stored once for each level that shows it, and is read so.
#pragma once

#include "formats/map/img/img_poi_properties.h"
#include "formats/map/img/img_submap.h"
#include "formats/map/img/img_tree.h"

// What the objects refer to.
struct img_tables_t {
    const img_tree_t& tree;
    img_labels_t& labels;
    const img_addresses_t& addresses;
    img_poi_properties_t& properties;
};

// The stretch between two percentages of a sub-map's progress.
inline progress_range_t PartOf(progress_range_t whole, int from, int to) {
    return {whole.PercentAt(from, 100), whole.PercentAt(to, 100)};
}

// `progress` is that of the whole sub-map.
load_result_t ReadImgObjects(img_file_t& file, const img_submap_t& submap, const img_tables_t& tables,
                             progress_range_t progress, map_t& map);
