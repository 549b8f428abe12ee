#include "formats/gpsdata/gps_export.h"

#include "core/message_boxes.h"

namespace {

constexpr progress_range_t kWaypointProgress{0, 30};
constexpr progress_range_t kLineProgress{30, 100};

void VisitWaypoint(const rgn_t& waypoint, const gps_visitor_t& visit) {
    for (const rgn_origin_t& origin : waypoint.origins) {
        if (!origin.deleted)
            visit.waypoint({waypoint, GpsInfoOrEmpty<waypoint_info_t>(waypoint), origin.point});
    }
}

void VisitLine(const rgn_t& line, const gps_visitor_t& visit) {
    static const track_info_t kNoInfo;
    for (const rgn_element_t& element : line.elements) {
        const bool first = &element == line.elements.begin();
        if (element.deleted)
            continue;
        if (line.IsTrack() && visit.segment)
            visit.segment({line, first ? GpsInfoOrEmpty<track_info_t>(line) : kNoInfo, element.points});
        else if (line.IsRoute() && visit.route && first)
            visit.route({line, GpsInfoOrEmpty<route_info_t>(line), element.points});
    }
}

}  // namespace

bool CGpsExport::Save(IOutput*, const std::string& document_path, map_t& map) {
    const std::string filter = Format("%s%c*.%s%c", filter_text_, '\0', extension_, '\0');
    const std::optional<std::string> path = ShowSaveFileDialog(extension_, filter, document_path);
    if (!path)
        return false;
    CAtomicFile file(*path);
    if (!file.IsOpen()) {
        ShowErrorBox("Can't create file:\n %s", path->c_str());
        return false;
    }
    CFileWriter out(file);
    SetProgress(0);
    Write(map, out);
    SetProgress(100);
    return out.Finish() && CommitOrReport(file);
}

void WarnOfLimit(const std::string& loss, const char* format_name) {
    ShowWarningBox("%s\n(NOTE:this is the %s format limitation).", loss.c_str(), format_name);
}

void lost_values_t::Tell() const {
    for (const auto& [what, count] : counts_) {
        const auto [total, noun] = count;
        WarnOfLimit(Format("%s: %zu %s%s.", what.c_str(), total, noun, total == 1 ? "" : "s"), format_name_);
    }
}

const track_point_info_t& exported_segment_t::PointData(size_t index) const {
    static const track_point_info_t kNoData;
    return index < info.point_data.size() ? info.point_data[index] : kNoData;
}

const rgn_t* exported_route_t::WaypointAt(size_t vertex) const {
    const rgn_t* waypoint = vertex < info.route_points.size() ? info.route_points[vertex] : nullptr;
    return waypoint && !waypoint->IsDeleted() && waypoint->CountOrigins() > 0 ? waypoint : nullptr;
}

void VisitGpsItems(const map_t& map, const gps_visitor_t& visit) {
    size_t done = 0;
    for (const rgn_t& point : map.objects[kPoint]) {
        if (visit.waypoint && point.IsWaypoint() && !point.IsDeleted())
            VisitWaypoint(point, visit);
        kWaypointProgress.Tick(++done, map.objects[kPoint].size());
    }
    done = 0;
    for (const rgn_t& line : map.objects[kPolyline]) {
        if (line.IsGpsItem() && !line.IsDeleted())
            VisitLine(line, visit);
        kLineProgress.Tick(++done, map.objects[kPolyline].size());
    }
}

std::unordered_multimap<const rgn_t*, point_t> LiveRoutePoints(const map_t& map) {
    std::unordered_multimap<const rgn_t*, point_t> waypoints;
    const gps_visitor_t visit{.route = [&](const exported_route_t& route) {
        for (size_t vertex = 0; vertex < route.points.size(); ++vertex) {
            if (const rgn_t* waypoint = route.WaypointAt(vertex))
                waypoints.emplace(waypoint, route.points[vertex]);
        }
    }};
    for (const rgn_t& line : map.objects[kPolyline]) {
        if (line.IsGpsItem() && !line.IsDeleted())
            VisitLine(line, visit);
    }
    return waypoints;
}
