#include <span>

#include "core/coordinates.h"
#include "core/numeric.h"
#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gpx/gpx.h"
#include "formats/gpsdata/gpx/gpx_places.h"
#include "formats/gpsdata/gpx/xml_document.h"

namespace {

using namespace std::string_view_literals;

struct iso_time_t {
    double date;
    bool has_milliseconds;
};

// "2006-08-05T07:00:59.5Z": only UTC.
std::optional<iso_time_t> ParseIsoTime(std::string_view text) {
    calendar_time_t time;
    const std::pair<int*, char> fields[] = {
        {&time.year, '-'}, {&time.month, '-'}, {&time.day, 'T'}, {&time.hour, ':'}, {&time.minute, ':'}};
    for (const auto& [field, separator] : fields) {
        const std::optional<uint32_t> value = ParseUInt(text);
        if (!value || !SkipChar(text, separator))
            return std::nullopt;
        *field = static_cast<int>(*value);
    }
    const std::optional<double> seconds = ParseDouble(text);
    if (!seconds || !SkipChar(text, 'Z') || !text.empty())
        return std::nullopt;
    time.second = FloorDoubleToInt(*seconds);
    const std::optional<double> date = ToOleDate(time);
    if (!date)
        return std::nullopt;
    const int milliseconds = RoundToInt((*seconds - time.second) * 1000);
    return iso_time_t{*date + milliseconds / 1000.0 / kSecondsPerDay, milliseconds != 0};
}

// Each kind of warning needs a text of its own, since the log limits them by their formats.
using complaint_t = void (*)();

std::optional<float> ReadNumber(const IXmlElement& element, complaint_t complain, float factor = 1) {
    // What is not all a number, such as 1e+308, is refused rather than read up to its first other character.
    const std::optional<float> value = ParseWholeFloat(element.Text());
    if (!value)
        complain();
    return value ? GpsMeasure(*value * factor) : std::nullopt;
}

std::optional<iso_time_t> ReadTime(const IXmlElement& element, complaint_t complain) {
    const std::optional<iso_time_t> time = ParseIsoTime(Trim(element.Text()));
    if (!time)
        complain();
    return time;
}

// The children that waypoints, tracks and routes share.
void ReadText(std::string_view name, const IXmlElement& child, rgn_t& item, fstring& link) {
    if (EqualsNoCase(name, "name"))
        item.label = child.Text();
    else if (EqualsNoCase(name, "desc"))
        item.comment = child.Text();
    else if (EqualsNoCase(name, "url"))
        link = child.Text();
    // GPX 1.1 gives the address of its <link> as an attribute; of several, the first is kept.
    else if (EqualsNoCase(name, "link") && link.IsEmpty())
        link = child.Attribute("href");
}

track_point_info_t ReadTrackPointData(const IXmlElement& point) {
    track_point_info_t data;
    point.ForEachChild([&](const IXmlElement& child) {
        const std::string name = child.Name();
        if (EqualsNoCase(name, "ele")) {
            data.altitude = ReadNumber(child, [] { LogWarning("Failed to read trackpoint elevation."); });
        } else if (EqualsNoCase(name, "speed")) {
            data.speed = ReadNumber(
                child, [] { LogWarning("Failed to read trackpoint speed."); }, kKmhPerGpxSpeed);
        } else if (EqualsNoCase(name, "pdop")) {
            data.dop = ReadNumber(child, [] { LogWarning("Failed to read trackpoint DOP."); });
        } else if (EqualsNoCase(name, "time")) {
            if (const auto time = ReadTime(child, [] { LogWarning("Failed to read trackpoint time."); })) {
                data.time = time->date;
                data.has_milliseconds = time->has_milliseconds;
            }
        }
    });
    return data;
}

// The points of one segment, and what each recorded.
struct track_part_t {
    std::vector<point_t> points;
    std::vector<track_point_info_t> point_data;
};

class gpx_reader_t {
public:
    explicit gpx_reader_t(gps_reader_t& reader)
        : map_(reader.Map()), source_(reader.Source(0, 0)), places_(reader.Data()) {}

    void ReadRoot(const IXmlElement& root) {
        const std::pair<const char*, void (gpx_reader_t::*)(const IXmlElement&)> kinds[] = {
            {"wpt", &gpx_reader_t::ReadLoneWaypoint},
            {"trk", &gpx_reader_t::ReadTrack},
            {"rte", &gpx_reader_t::ReadRoute}};
        size_t done = 0;
        for (const auto& [name, read] : kinds) {
            root.ForEachChild([&](const IXmlElement& item) {
                if (EqualsNoCase(item.Name(), name))
                    (this->*read)(item);
            });
            kLoaderProgress.Report(++done, std::size(kinds));
        }
    }

private:
    // Nothing, after a warning at its place, for a point whose latitude or longitude is not all a number, or that lies
    // off the earth: taken as 0, or as the number up to its exponent, it would draw a track across the world.
    std::optional<point_t> ReadGpxLatLon(const IXmlElement& element, gpx_item_kind_t kind) {
        const size_t number = places_.Meet(kind);
        const auto degrees = [&](const char* name) { return ParseWholeFloat(element.Attribute(name)); };
        const std::optional<float> latitude = degrees("lat");
        const std::optional<float> longitude = degrees("lon");
        if (!latitude)
            LogWarningAt(places_.OffsetOf(kind, number), "Latitude value is expected. The point will be ignored.");
        else if (!longitude)
            LogWarningAt(places_.OffsetOf(kind, number), "Longitude value is expected. The point will be ignored.");
        else if (const point_t position{*longitude, *latitude}; !IsOnEarth(position))
            LogWarningAt(places_.OffsetOf(kind, number), "Point (%g, %g) is not on the earth. It will be ignored.",
                         position.x, position.y);
        else
            return position;
        return std::nullopt;
    }

    rgn_t* ReadWaypoint(const IXmlElement& element, gpx_item_kind_t kind, complaint_t bad_altitude,
                        complaint_t bad_time) {
        const std::optional<point_t> position = ReadGpxLatLon(element, kind);
        if (!position)
            return nullptr;
        rgn_t& waypoint = NewWaypoint(map_, *position, {}, source_);
        auto& info = EnsureGpsInfo<waypoint_info_t>(waypoint);
        element.ForEachChild([&](const IXmlElement& child) {
            const std::string name = child.Name();
            if (EqualsNoCase(name, "ele"))
                info.altitude = ReadNumber(child, bad_altitude);
            else if (!EqualsNoCase(name, "time"))
                ReadText(name, child, waypoint, info.link);
            else if (const auto time = ReadTime(child, bad_time))
                info.time = time->date;
        });
        return &waypoint;
    }

    void ReadLoneWaypoint(const IXmlElement& element) {
        ReadWaypoint(
            element, kGpxWaypoint, [] { LogWarning("Failed to read waypoint elevation."); },
            [] { LogWarning("Failed to read waypoint time."); });
    }

    // Each segment becomes a track of its own under the track's name, description and link, as the parts of a track do
    // in the other formats: a track keeps the details of its first element's points, and here that is its only one.
    void ReadTrack(const IXmlElement& element) {
        rgn_t& track = NewTrack(map_, {}, {}, source_);
        track.elements[0].source_pos = kNoSourcePos;
        auto& info = EnsureGpsInfo<track_info_t>(track);
        std::vector<track_part_t> parts;
        element.ForEachChild([&](const IXmlElement& child) {
            const std::string name = child.Name();
            if (!EqualsNoCase(name, "trkseg"))
                return ReadText(name, child, track, info.link);
            // A segment that keeps no point makes no track, such as the one in which a logger writes its fixes without
            // a position.
            if (track_part_t part = ReadSegment(child); !part.points.empty())
                parts.push_back(std::move(part));
        });
        // A track with no point at all stays under its name, with its one empty element.
        if (parts.empty())
            return;
        for (track_part_t& part : std::span(parts).subspan(1)) {
            track_info_t part_info = info;
            part_info.point_data = std::move(part.point_data);
            rgn_t& next = NewTrack(map_, std::move(part.points), std::move(part_info), source_);
            Name(next, track.label, track.comment).elements[0].source_pos = kNoSourcePos;
        }
        track.elements[0].points = std::move(parts.front().points);
        info.point_data = std::move(parts.front().point_data);
    }

    track_part_t ReadSegment(const IXmlElement& segment) {
        track_part_t part;
        segment.ForEachChild([&](const IXmlElement& point) {
            if (!EqualsNoCase(point.Name(), "trkpt"))
                return;
            if (const std::optional<point_t> position = ReadGpxLatLon(point, kGpxTrackPoint)) {
                part.points.push_back(*position);
                part.point_data.push_back(ReadTrackPointData(point));
            }
        });
        return part;
    }

    void ReadRoute(const IXmlElement& element) {
        const size_t number = places_.Meet(kGpxRoute);
        rgn_t& route = NewRoute(map_, {}, {}, source_);
        route.elements[0].source_pos = kNoSourcePos;
        auto& info = EnsureGpsInfo<route_info_t>(route);
        element.ForEachChild([&](const IXmlElement& child) {
            const std::string name = child.Name();
            if (!EqualsNoCase(name, "rtept"))
                return ReadText(name, child, route, info.link);
            rgn_t* waypoint = ReadWaypoint(
                child, kGpxRoutePoint, [] { LogWarning("Failed to read routepoint elevation."); },
                [] { LogWarning("Failed to read routepoint time."); });
            if (!waypoint)
                return;
            route.elements[0].points.push_back(waypoint->origins[0].point);
            info.route_points.push_back(waypoint);
        });
        // Validation would drop it too, but neither at its place nor by its name. Its points stay as waypoints.
        const std::vector<point_t>& points = route.elements[0].points;
        if (IsDegenerateLine(points)) {
            const std::string name =
                route.label.IsEmpty() ? Format("%zu", number + 1) : Format("'%s'", route.label.CStr());
            LogWarningAt(places_.OffsetOf(kGpxRoute, number),
                         "Route %s has %d point(s) and no length. It will be ignored.", name.c_str(),
                         static_cast<int>(points.size()));
            route.SetFlag(kRgnDeleted);
            ++map_.objects[kPolyline].dropped;
        }
    }

    map_t& map_;
    gps_source_t source_;
    gpx_places_t places_;
};

}  // namespace

bool CGpxLoader::Probe(std::string_view data) const {
    constexpr auto kUtf16Start = "\xFF\xFE<\0?\0x\0m\0l\0"sv;
    if (data.size() > kUtf16Start.size() && data.starts_with(kUtf16Start))
        return true;
    SkipKeyword(data, "\xEF\xBB\xBF");
    return MatchKeyword(data, "<?xml");
}

load_result_t CGpxLoader::Read(gps_reader_t& reader) {
    gpx_reader_t gpx(reader);
    const bool parsed = VisitGpxRoots(reader.Data(), [&](const IXmlElement& root) { gpx.ReadRoot(root); });
    return parsed ? load_result_t::kLoaded : load_result_t::kFailed;
}
