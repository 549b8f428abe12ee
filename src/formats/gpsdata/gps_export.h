// What all exporters of waypoints, tracks and routes have in common.
#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "core/file_writer.h"
#include "formats/gpsdata/gps_items.h"
#include "formats/map/map_loader.h"

// Asks for its target, which is replaced only by a whole file.
class CGpsExport : public CMapSaver {
public:
    CGpsExport(const char* extension, const char* filter_text) : extension_(extension), filter_text_(filter_text) {}

    bool Save(IOutput*, const std::string& document_path, map_t& map) final;
    virtual void Write(const map_t& map, CFileWriter& out) = 0;

private:
    const char* extension_;
    const char* filter_text_;
};

// Tells, in a warning box, what a format has no room for.
void WarnOfLimit(const std::string& loss, const char* format_name);

// Counts the points, or the items, whose values an export could not write as they were, by what became of them, and
// tells each count once the file is made: "Heights below 0 m are saved as 0 m: 3 points.".
class lost_values_t {
public:
    explicit lost_values_t(const char* format_name) : format_name_(format_name) {}

    void Count(const std::string& what, size_t count = 1, const char* noun = "point") {
        auto& [total, its_noun] = counts_[what];
        total += count;
        its_noun = noun;
    }
    void Tell() const;

private:
    const char* format_name_;
    std::map<std::string, std::pair<size_t, const char*>> counts_;
};

// One live origin of a live waypoint. Without a record, `info` is an empty one.
struct exported_waypoint_t {
    const rgn_t& object;
    const waypoint_info_t& info;
    point_t position;
};

// One live element of a live track. Only the first has the track's record; for the others `info` is an empty one.
struct exported_segment_t {
    const rgn_t& object;
    const track_info_t& info;
    std::span<const point_t> points;

    const track_point_info_t& PointData(size_t index) const;
};

// The first element of a live route, if that is live.
struct exported_route_t {
    const rgn_t& object;
    const route_info_t& info;
    std::span<const point_t> points;

    // Null for a vertex that is only shape, or whose waypoint has been deleted.
    const rgn_t* WaypointAt(size_t vertex) const;
};

template <typename Record>
const Record& GpsInfoOrEmpty(const rgn_t& object) {
    static const Record kEmpty;
    const Record* record = GpsInfo<Record>(object);
    return record ? *record : kEmpty;
}

struct gps_visitor_t {
    std::function<void(const exported_waypoint_t&)> waypoint;
    std::function<void(const exported_segment_t&)> segment;
    std::function<void(const exported_route_t&)> route;
};

// The waypoints, then the tracks and routes in the order of the map, with progress. A visit may be left out.
void VisitGpsItems(const map_t& map, const gps_visitor_t& visit);

// The waypoints that the routes which an export writes hold as their points, each with the place of every vertex that
// holds it.
std::unordered_multimap<const rgn_t*, point_t> LiveRoutePoints(const map_t& map);
