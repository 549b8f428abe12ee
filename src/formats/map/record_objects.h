// Makes map objects of the records of a compiled map, each of which is one point, line or ring on one level.
#pragma once

#include <string_view>
#include <vector>

#include "core/map.h"

// What every such record tells.
struct object_record_t {
    uint8_t level = 0;
    uint16_t type_code = 0;  // In the map's type set.
    std::string_view label;
    uint64_t offset = 0;  // The record's place in the file.
    size_t length = 0;
};

rgn_t& AddRecordPoint(map_t& map, file_ref_t& file, const object_record_t& record, point_t point);
rgn_t& AddRecordPoly(map_t& map, file_ref_t& file, const object_record_t& record, rgn_kind_t kind,
                     std::vector<point_t> points);
