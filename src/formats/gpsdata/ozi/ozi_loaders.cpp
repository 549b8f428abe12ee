#include "formats/gpsdata/ozi/ozi_loaders.h"

#include <algorithm>

#include "core/text_scan.h"
#include "core/units.h"
#include "formats/gpsdata/ozi/ozi_text.h"
#include "geodesy/datums.h"

namespace {

constexpr int kDatumLine = 2;
constexpr int kFirstItemLine = 5;
constexpr int kTrackStyleLine = 5;
constexpr int kPointCountLine = 6;
constexpr int kFirstPointLine = 7;
// "0,0,0" and a line end.
constexpr size_t kMinPointLineSize = 6;

// The fields of a line, counted from 1. Those beyond its end are empty.
class fields_t {
public:
    // A comma opens one more field, even at the end of the file, where no line end follows it.
    fields_t(const gps_reader_t& reader, std::string_view line) : reader_(reader) {
        for (bool more = !line.empty(); more && count_ < std::size(fields_); ++count_) {
            more = line.find(',') != line.npos;
            fields_[count_] = NextField(line, ',');
        }
    }

    bool Has(size_t number) const { return number <= count_; }
    std::string_view Raw(size_t number) const { return fields_[number - 1]; }

    std::string Text(size_t number) const {
        std::string text(TrimRight(Raw(number)));
        std::ranges::replace(text, kOziComma, ',');
        return text;
    }
    // A description counts only when a comma closes it.
    std::string Description(size_t number) const { return Has(number + 1) ? Text(number) : ""; }

    std::optional<int32_t> Number(size_t number) const { return Read(number, ParseWholeUInt); }

    // The latitude, and the longitude in the field after it. The line is refused without them.
    std::optional<point_t> Position(size_t number) const {
        const auto latitude = ParseWholeFloat(Raw(number));
        const auto longitude = ParseWholeFloat(Raw(number + 1));
        return latitude && longitude ? GpsPosition(*latitude, *longitude) : std::nullopt;
    }
    std::optional<double> Date(size_t number) const {
        const double date = Read(number, ParseWholeDouble).value_or(0);
        return date != 0 && GpsMeasure(date) ? std::optional(date) : std::nullopt;
    }
    std::optional<float> Altitude(size_t number) const {
        const float feet = Read(number, ParseWholeFloat).value_or(kOziNoAltitude);
        return feet > kOziNoAltitude ? GpsMeasure(feet / kFeetPerMetre) : std::nullopt;
    }
    std::optional<float> Proximity(size_t number) const {
        const float metres = Read(number, ParseWholeFloat).value_or(0);
        return metres != 0 ? GpsMeasure(metres) : std::nullopt;
    }

private:
    // An empty field holds nothing. A number that is not read whole, such as one with an exponent, is refused: read
    // up to its first other character, 1e+308 would become 1.
    template <typename Number>
    std::optional<Number> Read(size_t number, std::optional<Number> (*parse_whole)(std::string_view)) const {
        const std::string_view field = Raw(number);
        const std::optional<Number> value = parse_whole(field);
        if (!value && !Trim(field).empty()) {
            LogWarningAt(static_cast<int32_t>(reader_.OffsetOf(field)),
                         "Field %d does not hold a number that can be read. It will be ignored.",
                         static_cast<int>(number));
        }
        return value;
    }

    const gps_reader_t& reader_;
    std::string_view fields_[16];
    size_t count_ = 0;
};

bool BeginsWith(std::string_view data, std::initializer_list<std::string_view> titles) {
    return std::ranges::any_of(titles, [&](std::string_view title) { return MatchKeyword(data, title); });
}

const datum_t* ReadDatum(std::string_view line) {
    const std::string name(line.substr(0, line.find_first_of(",\r\n")));
    const datum_t* datum = FindDatumByAltName(name);
    if (!datum)
        LogWarning("Some unsupported datum is used: '%s'. No datum conversion performed.", name.c_str());
    return datum;
}

// Hands over the lines after the common head, calls `finish`, and brings the map to WGS 84.
load_result_t ReadOziFile(
    gps_reader_t& reader, const std::function<void(std::string_view, int)>& read,
    const std::function<void()>& finish = [] {}) {
    const datum_t* datum = nullptr;
    const bool complete = reader.ForEachLine([&](std::string_view line, int number) {
        if (line.starts_with('\r') || line.starts_with('\n'))
            return true;
        if (number == kDatumLine)
            datum = ReadDatum(line);
        else if (number >= kFirstItemLine)
            read(line, number);
        return true;
    });
    if (!complete)
        return load_result_t::kInterrupted;
    finish();
    if (datum && datum->to_wgs84) {
        LogMessage("Performing datum conversion to WGS84...");
        reader.Map().TransformAllPoints([datum](point_t point) { return datum->ToWgs84(point); });
    }
    return load_result_t::kLoaded;
}

// Each segment of the file becomes a track of the one name.
class plt_reader_t {
public:
    explicit plt_reader_t(gps_reader_t& reader) : reader_(reader), name_(reader.Path()) {}

    void ReadLine(std::string_view line, int number) {
        const fields_t fields(reader_, line);
        if (number == kTrackStyleLine) {
            width_ = static_cast<uint16_t>(fields.Number(2).value_or(0));
            color_ = fields.Number(3).value_or(0);
            if (const std::string_view name = TrimRight(fields.Raw(4)); !name.empty())
                name_ = fields.Text(4);
        } else if (number == kPointCountLine) {
            points_.reserve(std::min<size_t>(fields.Number(1).value_or(0), reader_.Data().size() / kMinPointLineSize));
            data_.reserve(points_.capacity());
        } else {
            ReadPointLine(fields, reader_.OffsetOf(line), number);
        }
    }

    void FinishSegment(size_t end) {
        if (points_.empty())
            return;
        track_info_t info;
        info.color = color_;
        info.line_width = width_;
        info.point_data = data_;
        Name(NewTrack(reader_.Map(), points_, std::move(info), reader_.Source(start_, end)), name_).source_line =
            start_line_;
        points_.clear();
        data_.clear();
    }

private:
    void ReadPointLine(const fields_t& fields, size_t offset, int number) {
        reader_.NoteRecordAt(offset);
        const auto at = static_cast<int32_t>(offset);
        if (!fields.Has(3))
            return LogWarningAt(at, "Unexpected format of trackpoint.");
        const bool starts_segment = fields.Number(3).value_or(0) != 0;
        if (number == kFirstPointLine || starts_segment) {
            FinishSegment(offset);
            start_ = offset;
            start_line_ = number;
        }
        const std::optional<point_t> position = fields.Position(1);
        if (!position)
            return LogWarningAt(at, "Unexpected format of trackpoint data.");
        points_.push_back(*position);
        data_.push_back({.time = fields.Date(5), .altitude = fields.Altitude(4)});
    }

    gps_reader_t& reader_;
    fstring name_;
    std::optional<color_t> color_;
    uint16_t width_ = 0;
    std::vector<point_t> points_;
    std::vector<track_point_info_t> data_;
    size_t start_ = 0;
    int start_line_ = 1;
};

// In a route file a waypoint's fields stand `shift` places further on. Null, after a warning, for a bad line.
rgn_t* ReadWaypointLine(gps_reader_t& reader, std::string_view line, int number, size_t shift) {
    const fields_t fields(reader, line);
    const gps_source_t source = reader.SourceOf(line);
    const std::optional<point_t> position = fields.Position(3 + shift);
    if (!position) {
        LogWarningAt(source.start, "Unexpected format of waypoint data.");
        return nullptr;
    }
    waypoint_info_t info;
    info.time = fields.Date(5 + shift);
    info.foreground_color = fields.Number(9 + shift);
    info.background_color = fields.Number(10 + shift);
    if (shift == 0) {
        info.proximity = fields.Proximity(14);
        info.altitude = fields.Altitude(15);
    }
    rgn_t& waypoint = NewWaypoint(reader.Map(), *position, std::move(info), source);
    waypoint.source_line = number;
    return &Name(waypoint, fields.Text(2 + shift), fields.Description(11 + shift));
}

class rte_reader_t {
public:
    explicit rte_reader_t(gps_reader_t& reader) : reader_(reader) {}

    void ReadLine(std::string_view line, int number) {
        constexpr size_t kRouteFields = 3;
        reader_.NoteRecordAt(reader_.OffsetOf(line));
        if (line.starts_with('R')) {
            FinishRoute(reader_.OffsetOf(line));
            route_line_ = line;
        } else if (line.starts_with('W')) {
            if (rgn_t* waypoint = ReadWaypointLine(reader_, line, number, kRouteFields))
                waypoints_.push_back(waypoint);
        }
    }

    void FinishRoute(size_t end) {
        if (waypoints_.empty())
            return;
        const fields_t fields(reader_, route_line_);
        std::vector<point_t> points;
        for (const rgn_t* waypoint : waypoints_)
            points.push_back(waypoint->origins[0].point);
        route_info_t info;
        info.color = fields.Number(5);
        info.route_points = std::exchange(waypoints_, {});
        Name(NewRoute(reader_.Map(), points, std::move(info), reader_.Source(reader_.OffsetOf(route_line_), end)),
             fields.Text(3), fields.Description(4));
    }

private:
    gps_reader_t& reader_;
    std::string_view route_line_ = reader_.Data().substr(0, 0);
    std::vector<rgn_t*> waypoints_;
};

template <typename Reader>
load_result_t ReadWith(gps_reader_t& reader, void (Reader::*finish)(size_t)) {
    Reader lines(reader);
    return ReadOziFile(
        reader, [&](std::string_view line, int number) { lines.ReadLine(line, number); },
        [&] { (lines.*finish)(reader.Data().size()); });
}

}  // namespace

bool COziPltLoader::Probe(std::string_view data) const {
    return BeginsWith(data, {"OziExplorer Track Point File", "OziExplorer CE Track Point File"});
}

load_result_t COziPltLoader::Read(gps_reader_t& reader) {
    return ReadWith(reader, &plt_reader_t::FinishSegment);
}

bool COziRteLoader::Probe(std::string_view data) const {
    return BeginsWith(data, {"OziExplorer Route File"});
}

load_result_t COziRteLoader::Read(gps_reader_t& reader) {
    return ReadWith(reader, &rte_reader_t::FinishRoute);
}

bool COziWptLoader::Probe(std::string_view data) const {
    return BeginsWith(data, {"OziExplorer Waypoint File", "OziExplorer CE Waypoint File"});
}

load_result_t COziWptLoader::Read(gps_reader_t& reader) {
    return ReadOziFile(reader, [&](std::string_view line, int number) {
        reader.NoteRecordAt(reader.OffsetOf(line));
        ReadWaypointLine(reader, line, number, 0);
    });
}
