// How waypoints, routes and tracks sit in a map: ordinary objects on level 0, with a flag and a GPS record.
#pragma once

#include "core/map.h"
#include "formats/gpsdata/gps_records.h"

// GpsInfo<track_info_t>(object): null when the object has no record of that kind.
template <typename Record>
const Record* GpsInfo(const rgn_t& object) {
    const wtr_base_t* record = object.extra ? object.extra->wtr_info.get() : nullptr;
    return record && record->kind == Record::kKind ? static_cast<const Record*>(record) : nullptr;
}

// An empty record takes the place of a missing one, or of one of another kind.
template <typename Record>
Record& EnsureGpsInfo(rgn_t& object) {
    clone_ptr<wtr_base_t>& record = object.GetExtra().wtr_info;
    if (!GpsInfo<Record>(object))
        record = std::make_unique<Record>();
    return static_cast<Record&>(*record);
}

// Where an item comes from: its file, and the byte offsets of its record.
struct gps_source_t {
    file_ref_t* file = nullptr;
    int32_t start = kNoSourcePos;
    int32_t end = kNoSourcePos;
};

// These append an object without a type, which map_t::Validate or rgn_t::Refresh completes.
rgn_t& NewWaypoint(map_t& map, point_t position, waypoint_info_t info, const gps_source_t& source = {});
rgn_t& NewRoute(map_t& map, std::vector<point_t> points, route_info_t info, const gps_source_t& source = {});
rgn_t& NewTrack(map_t& map, std::vector<point_t> points, track_info_t info, const gps_source_t& source = {});
// A further segment of a track.
void AppendTrackSegment(rgn_t& track, std::vector<point_t> points, int32_t source_pos = kNoSourcePos);
