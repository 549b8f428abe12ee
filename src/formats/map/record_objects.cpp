#include "formats/map/record_objects.h"

namespace {

rgn_t& AddObject(map_t& map, file_ref_t& file, const object_record_t& record, rgn_kind_t kind) {
    rgn_t& object = map.NewRgn(kind);
    object.SetType(*map.type_set, record.type_code, kind);
    object.label = record.label;
    object.source_file = &file;
    object.source_start = static_cast<int32_t>(record.offset);
    object.source_end = static_cast<int32_t>(record.offset + record.length);
    return object;
}

}  // namespace

rgn_t& AddRecordPoint(map_t& map, file_ref_t& file, const object_record_t& record, point_t point) {
    rgn_t& object = AddObject(map, file, record, kPoint);
    object.origins.push_back({.point = point, .level = record.level, .source_pos = object.source_start});
    return object;
}

rgn_t& AddRecordPoly(map_t& map, file_ref_t& file, const object_record_t& record, rgn_kind_t kind,
                     std::vector<point_t> points) {
    rgn_t& object = AddObject(map, file, record, kind);
    object.elements.push_back({.points = std::move(points), .level = record.level, .source_pos = object.source_start});
    return object;
}
