#include "formats/gpsdata/ozi/ozi_exports.h"

#include <unordered_map>

#include "core/drawing_defaults.h"
#include "core/numeric.h"
#include "core/ole_date.h"
#include "core/units.h"
#include "formats/gpsdata/ozi/ozi_text.h"

namespace {

constexpr int kDecimals = 6;
constexpr int kTrackDateDecimals = 7;
constexpr size_t kMaxDescription = 40;
constexpr int32_t kDefaultBackground = 65535;

std::string OziText(std::string_view text) {
    std::string field(text);
    for (char& c : field)
        c = c == ',' ? kOziComma : c == '\r' || c == '\n' || c == '\0' ? ' ' : c;
    return field;
}

void WritePosition(CFileWriter& out, point_t position) {
    out.SetDecimals(kDecimals);
    out.WriteFloat(position.y);
    out.Write(",");
    out.WriteFloat(position.x);
}

// The mark of no height, and every height below it, read as none.
void WriteAltitude(CFileWriter& out, std::optional<float> metres, lost_values_t& lost) {
    int feet = metres ? RoundToInt(*metres * kFeetPerMetre) : kOziNoAltitude;
    if (metres && feet <= kOziNoAltitude) {
        lost.Count(Format("Heights of %d feet and below are saved as none", kOziNoAltitude));
        feet = kOziNoAltitude;
    }
    out.Write(std::to_string(feet));
}

// The fields that waypoint and route files share, from the name to the description and the two after it.
void WriteWaypointFields(CFileWriter& out, const rgn_t& waypoint, point_t position, int number) {
    const auto& info = GpsInfoOrEmpty<waypoint_info_t>(waypoint);
    out.Write((waypoint.label.IsEmpty() ? std::to_string(number) : OziText(waypoint.label)) + ",");
    WritePosition(out, position);
    out.Write(",");
    if (info.time)
        out.WriteDouble(*info.time);
    else
        out.Write(" ");
    out.Printf(",0,1,3,%d,%d,%s,0,0,", info.foreground_color.value_or(0),
               info.background_color.value_or(kDefaultBackground),
               OziText(waypoint.comment.View().substr(0, kMaxDescription)).c_str());
}

// Asking the system for a text is slow, and a long track has few days and at most so many seconds in each.
class time_texts_t {
public:
    void Write(CFileWriter& out, std::optional<double> date) {
        const std::optional<calendar_time_t> time = date ? ToCalendarTime(*date) : std::nullopt;
        if (!time)
            return out.Write(",  ,  ");
        const auto [day, is_new_day] = days_.try_emplace((time->year * 12 + time->month) * 31 + time->day);
        if (is_new_day)
            day->second = "," + LocaleDateText(*time, date_style_t::kDayMonthYear);
        const auto [second, is_new_second] = seconds_.try_emplace((time->hour * 60 + time->minute) * 60 + time->second);
        if (is_new_second)
            second->second = "," + LocaleTimeText(*time);
        out.Write(day->second);
        out.Write(second->second);
    }

private:
    std::unordered_map<int, std::string> days_;
    std::unordered_map<int, std::string> seconds_;
};

// A file has one name, which all its tracks take when read: the other names are told as lost.
void WriteTrackHead(const map_t& map, CFileWriter& out) {
    std::string name;
    color_t color = GetTrackColor();
    int width = GetTrackWidth();
    size_t total = 0;
    size_t written = 0;
    size_t of_that_name = 0;
    VisitGpsItems(map, {.segment = [&](const exported_segment_t& segment) {
                      if (name.empty())
                          name = segment.object.label;
                      color = segment.info.color.value_or(color);
                      width = segment.info.line_width.value_or(width);
                      total += segment.points.size();
                      written += !segment.points.empty();
                      of_that_name += !segment.points.empty() && segment.object.label == name;
                  }});
    if (std::erase(name, ',') > 0)
        of_that_name = 0;
    if (const size_t renamed = written - of_that_name; renamed > 0) {
        WarnOfLimit(Format("Tracks of other names are saved under the name \"%s\": %zu track%s.", name.c_str(), renamed,
                           renamed == 1 ? "" : "s"),
                    "PLT");
    }
    out.Write("OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n");
    out.Printf("0,%d,%d,%s,0,0,0,%d\r\n", width, color, OziText(name).c_str(), color);
    out.Printf("%zu\r\n", total);
}

}  // namespace

void COziPltExport::Write(const map_t& map, CFileWriter& out) {
    WriteTrackHead(map, out);
    time_texts_t time_texts;
    lost_values_t lost("PLT");
    const auto write_segment = [&](const exported_segment_t& segment) {
        for (size_t i = 0; i < segment.points.size(); ++i) {
            const track_point_info_t& data = segment.PointData(i);
            WritePosition(out, segment.points[i]);
            out.Write(i == 0 ? ",1," : ",0,");
            WriteAltitude(out, data.altitude, lost);
            out.Write(",");
            out.SetDecimals(kTrackDateDecimals);
            out.WriteDouble(data.time.value_or(0));
            time_texts.Write(out, data.time);
            out.Write("\r\n");
        }
    };
    VisitGpsItems(map, {.segment = write_segment});
    lost.Tell();
}

void COziRteExport::Write(const map_t& map, CFileWriter& out) {
    out.Write("OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\nReserved 2\r\n");
    int route_number = 0;
    int waypoint_number = 0;
    const auto write_route = [&](const exported_route_t& route) {
        out.Printf("R,%d,%s,%s,%s\r\n", route_number, OziText(route.object.label).c_str(),
                   OziText(route.object.comment).c_str(),
                   route.info.color ? std::to_string(*route.info.color).c_str() : "");
        for (size_t i = 0; i < route.info.route_points.size(); ++i) {
            if (const rgn_t* waypoint = route.WaypointAt(i)) {
                out.Printf("W,%d,%zu,%d,", route_number, i + 1, waypoint_number);
                WriteWaypointFields(out, *waypoint, waypoint->origins[0].point, waypoint_number++);
                out.Write("\r\n");
            }
        }
        ++route_number;
    };
    VisitGpsItems(map, {.route = write_route});
}

void COziWptExport::Write(const map_t& map, CFileWriter& out) {
    out.Write("OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n");
    int number = 0;
    lost_values_t lost("WPT");
    const auto write_waypoint = [&](const exported_waypoint_t& waypoint) {
        out.Printf("%d,", ++number);
        WriteWaypointFields(out, waypoint.object, waypoint.position, number);
        out.Printf("%d,", RoundToInt(waypoint.info.proximity.value_or(0)));
        WriteAltitude(out, waypoint.info.altitude, lost);
        out.Write("\r\n");
    };
    VisitGpsItems(map, {.waypoint = write_waypoint});
    lost.Tell();
}
