#include <algorithm>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gpx/gpx.h"
#include "platform/code_pages.h"
#include "resources/version.h"

namespace {

constexpr int kDecimals = 6;

constexpr char kPrologue[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<gpx\r\n"
    " version=\"1.0\"\r\n"
    " creator=\"Kelvardin " VERSION_TEXT
    " - https://example.org\"\r\n"
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
    " xmlns=\"http://www.topografix.com/GPX/1/0\"\r\n"
    " xsi:schemaLocation=\"http://www.topografix.com/GPX/1/0 http://www.topografix.com/GPX/1/0/gpx.xsd\">\r\n";

// In UTF-8, which XML without a declared encoding is.
void WriteCData(CFileWriter& out, std::string_view ansi_text) {
    std::string text = Recode(ansi_text, kAnsiCodePage, kUtf8CodePage);
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' ' && !IsBlank(c); }, ' ');
    if (text.find_first_of("&<>") == text.npos)
        return out.Write(text);

    constexpr std::string_view kEnd = "]]>";
    constexpr std::string_view kSplitEnd = "]]]]><![CDATA[>";
    for (size_t at = 0; (at = text.find(kEnd, at)) != text.npos; at += kSplitEnd.size())
        text.replace(at, kEnd.size(), kSplitEnd);
    out.Write("<![CDATA[" + text + "]]>");
}

void WriteIsoTime(CFileWriter& out, const calendar_time_t& time, bool with_milliseconds) {
    const auto put = [&](char separator, int value) {
        const char text[] = {separator, static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
        out.Write({text, sizeof text});
    };
    out.WriteUInt(time.year);
    put('-', time.month);
    put('-', time.day);
    put('T', time.hour);
    put(':', time.minute);
    put(':', time.second);
    if (with_milliseconds)
        out.Printf(".%03d", time.millisecond);
    out.Write("Z");
}

// Writes elements, one to a line, at one depth.
class xml_lines_t {
public:
    xml_lines_t(CFileWriter& out, std::string_view indent) : out_(out), indent_(indent) {}

    void Line(std::string_view markup) const { Put({indent_, markup, "\r\n"}); }

    void OpenPoint(std::string_view tag, point_t position) const {
        Put({indent_, "<", tag, " lat=\""});
        out_.WriteFloat(position.y);
        out_.Write("\" lon=\"");
        out_.WriteFloat(position.x);
        out_.Write("\">\r\n");
    }

    void Number(std::string_view tag, std::optional<float> value, float unit = 1) const {
        if (value)
            Element(tag, [&] { out_.WriteFloat(*value / unit); });
    }

    void Time(std::optional<double> date, bool with_milliseconds = false) const {
        const auto precision = with_milliseconds ? time_precision_t::kMilliseconds : time_precision_t::kSeconds;
        if (const auto time = date ? ToCalendarTime(*date, precision) : std::nullopt)
            Element("time", [&] { WriteIsoTime(out_, *time, with_milliseconds); });
    }

    void Texts(const rgn_t& item, const fstring& link) const {
        Element("name", [&] { WriteCData(out_, item.label); });
        if (!item.comment.IsEmpty())
            Element("desc", [&] { WriteCData(out_, item.comment); });
        if (!link.IsEmpty())
            Element("url", [&] { WriteCData(out_, link); });
    }

    void WaypointDetails(const rgn_t& waypoint) const {
        const auto& info = GpsInfoOrEmpty<waypoint_info_t>(waypoint);
        Number("ele", info.altitude);
        // A waypoint has no mark of milliseconds: those of its time are written when there are any.
        const auto exact = info.time ? ToCalendarTime(*info.time, time_precision_t::kMilliseconds) : std::nullopt;
        Time(info.time, exact && exact->millisecond != 0);
        Texts(waypoint, info.link);
    }

private:
    void Put(std::initializer_list<std::string_view> pieces) const {
        for (const std::string_view piece : pieces)
            out_.Write(piece);
    }

    template <typename WriteContent>
    void Element(std::string_view tag, WriteContent write_content) const {
        Put({indent_, "<", tag, ">"});
        write_content();
        Put({"</", tag, ">\r\n"});
    }

    CFileWriter& out_;
    std::string_view indent_;
};

class gpx_writer_t {
public:
    explicit gpx_writer_t(CFileWriter& out) : top_(out, ""), item_(out, " "), point_(out, "  "), detail_(out, "   ") {}

    void WriteGpxWaypoint(const exported_waypoint_t& waypoint) const {
        top_.OpenPoint("wpt", waypoint.position);
        item_.WaypointDetails(waypoint.object);
        top_.Line("</wpt>");
    }

    void WriteGpxTrack(const exported_segment_t& segment) const {
        top_.Line("<trk>");
        item_.Texts(segment.object, segment.info.link);
        item_.Line("<trkseg>");
        for (size_t i = 0; i < segment.points.size(); ++i) {
            const track_point_info_t& data = segment.PointData(i);
            point_.OpenPoint("trkpt", segment.points[i]);
            detail_.Number("ele", data.altitude);
            detail_.Time(data.time, data.has_milliseconds);
            detail_.Number("speed", data.speed, kKmhPerGpxSpeed);
            detail_.Number("pdop", data.dop);
            point_.Line("</trkpt>");
        }
        item_.Line("</trkseg>");
        top_.Line("</trk>");
    }

    void WriteGpxRoute(const exported_route_t& route) const {
        top_.Line("<rte>");
        item_.Texts(route.object, route.info.link);
        for (size_t i = 0; i < route.points.size(); ++i) {
            item_.OpenPoint("rtept", route.points[i]);
            if (const rgn_t* waypoint = route.WaypointAt(i))
                point_.WaypointDetails(*waypoint);
            item_.Line("</rtept>");
        }
        top_.Line("</rte>");
    }

private:
    xml_lines_t top_, item_, point_, detail_;
};

}  // namespace

void CGpxExport::Write(const map_t& map, CFileWriter& out) {
    out.SetDecimals(kDecimals);
    out.Write(kPrologue);
    xml_lines_t(out, "").Time(CurrentOleDate());
    out.Printf("<bounds minlat=\"%0.6f\" minlon=\"%0.6f\" maxlat=\"%0.6f\" maxlon=\"%0.6f\"/>\r\n", map.bbox.y0,
               map.bbox.x0, map.bbox.y1, map.bbox.x1);
    const gpx_writer_t gpx(out);
    // A reader makes a waypoint of every route point, so a waypoint that a route point stands for would be added again
    // on each round trip if it were written as a waypoint too. A route point writes all that a waypoint does but its
    // place, which is the vertex's: it stands for the waypoint only there. A vertex that was moved, or one that a
    // reader linked by name to another waypoint of that name, lies elsewhere, and such a waypoint is written with its
    // own place.
    const std::unordered_multimap<const rgn_t*, point_t> route_points = LiveRoutePoints(map);
    const auto write_waypoint = [&](const exported_waypoint_t& waypoint) {
        const auto [begin, end] = route_points.equal_range(&waypoint.object);
        if (std::none_of(begin, end, [&](const auto& vertex) { return vertex.second == waypoint.position; }))
            gpx.WriteGpxWaypoint(waypoint);
    };
    VisitGpsItems(map, {write_waypoint, std::bind_front(&gpx_writer_t::WriteGpxTrack, &gpx),
                        std::bind_front(&gpx_writer_t::WriteGpxRoute, &gpx)});
    out.Write("</gpx>");
}
