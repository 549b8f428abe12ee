#include "formats/gpsdata/gps_items.h"

namespace {

template <typename Record>
rgn_t& NewGpsObject(map_t& map, rgn_kind_t kind, uint8_t flag, Record info, const gps_source_t& source) {
    rgn_t& object = map.NewRgn(kind);
    object.SetFlag(flag);
    object.source_file = source.file;
    object.source_start = source.start;
    object.source_end = source.end;
    object.GetExtra().wtr_info = std::make_unique<Record>(std::move(info));
    return object;
}

}  // namespace

rgn_t& NewWaypoint(map_t& map, point_t position, waypoint_info_t info, const gps_source_t& source) {
    rgn_t& waypoint = NewGpsObject(map, kPoint, kRgnGpsItem, std::move(info), source);
    waypoint.origins.push_back({.point = position, .source_pos = source.start});
    return waypoint;
}

rgn_t& NewRoute(map_t& map, std::vector<point_t> points, route_info_t info, const gps_source_t& source) {
    rgn_t& route = NewGpsObject(map, kPolyline, kRgnGpsRoute, std::move(info), source);
    route.elements.push_back({.points = std::move(points), .source_pos = source.start});
    return route;
}

rgn_t& NewTrack(map_t& map, std::vector<point_t> points, track_info_t info, const gps_source_t& source) {
    rgn_t& track = NewGpsObject(map, kPolyline, kRgnGpsItem, std::move(info), source);
    AppendTrackSegment(track, std::move(points), source.start);
    return track;
}

void AppendTrackSegment(rgn_t& track, std::vector<point_t> points, int32_t source_pos) {
    track.elements.push_back({.points = std::move(points), .source_pos = source_pos});
}
