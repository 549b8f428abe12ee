#include "formats/gpsdata/pcx5.h"

#include <array>

#include "core/ole_date.h"
#include "core/text_scan.h"

namespace {

enum column_t { kName, kLatitude, kLongitude, kDate, kTime, kAltitude, kDescription, kProximity, kColumnCount };
constexpr std::string_view kColumnTitles[kColumnCount] = {"IDNT", "LATITUDE", "LONGITUDE",   "DATE",
                                                          "TIME", "ALT",      "DESCRIPTION", "PROXIMITY"};
constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr size_t kAbsent = std::string_view::npos;
// The program writes -9999 for an altitude that it does not know.
constexpr float kLowestAltitude = -1000;
constexpr uint32_t kFirstYearOf1900s = 90;

enum class units_t { kUnknown, kDegrees, kDegreesAndMinutes };

struct axis_t {
    char positive;
    char negative;
    size_t degree_digits;
};

constexpr axis_t kLatitudeAxis{'N', 'S', 2};
constexpr axis_t kLongitudeAxis{'E', 'W', 3};

// Empty beyond the end.
std::string_view From(std::string_view text, size_t offset) {
    return text.substr(std::min(offset, text.size()));
}

bool SkipWord(std::string_view& text, std::string_view word) {
    SkipBlanks(text);
    return SkipKeyword(text, word);
}

std::optional<double> ParseAngle(std::string_view text, axis_t axis, units_t units) {
    if (const std::optional<float> plain = ParseFloat(text))
        return *plain;
    SkipBlanks(text);
    const bool negative = SkipChar(text, axis.negative);
    if (units == units_t::kUnknown || (!negative && !SkipChar(text, axis.positive)))
        return std::nullopt;
    const double sign = negative ? -1 : 1;
    if (units == units_t::kDegrees) {
        const std::optional<float> degrees = ParseFloat(text);
        return degrees ? std::optional(sign * *degrees) : std::nullopt;
    }
    const std::optional<uint32_t> degrees = ParseUInt(text.substr(0, axis.degree_digits));
    const std::optional<float> minutes = ParseFloat(From(text, axis.degree_digits));
    return degrees && minutes ? std::optional(sign * (*degrees + *minutes / 60.0)) : std::nullopt;
}

// "05-AUG-06" and "07:30:00".
std::optional<double> ParseDateAndTime(std::string_view date, std::string_view time) {
    const auto number = [](std::string_view text, size_t offset) {
        return static_cast<int>(ParseUInt(From(text, offset).substr(0, 2)).value_or(-1));
    };
    const auto month = std::ranges::find_if(kMonths, [&](auto name) { return MatchKeyword(From(date, 3), name); });
    const int year = number(date, 7);
    if (month == std::end(kMonths) || year < 0)
        return std::nullopt;
    return ToOleDate({year + (year < int{kFirstYearOf1900s} ? 2000 : 1900), static_cast<int>(month - kMonths) + 1,
                      number(date, 0), number(time, 0), number(time, 3), number(time, 6)});
}

// "1.50000e+02".
std::optional<float> ParseProximity(std::string_view text) {
    double metres = ParseFloat(text).value_or(0);
    if (SkipKeyword(text, "E"))
        metres *= std::pow(10.0, ParseFloat(text).value_or(0));
    return metres > 0 ? GpsMeasure(metres) : std::nullopt;
}

class pcx5_reader_t {
public:
    explicit pcx5_reader_t(gps_reader_t& reader) : reader_(reader) { columns_.fill(kAbsent); }

    // False when the file cannot be read on.
    bool ReadLine(std::string_view line) {
        line_ = line;
        switch (line.front()) {
            case 'H': ReadHeader(); break;
            case 'M': CheckDatum(); break;
            case 'U': return ReadUnits();
            case 'R': BeginRoute(); break;
            case 'T': ReadTrackPoint(); break;
            case 'W': ReadWaypoint(); break;
        }
        return true;
    }

    void FinishTrack(size_t end) {
        if (!track_points_.empty()) {
            Name(NewTrack(reader_.Map(), std::exchange(track_points_, {}), std::exchange(track_info_, {}),
                          reader_.Source(track_start_, end)),
                 track_name_);
        }
        track_start_ = end;
    }

private:
    size_t Offset() const { return reader_.OffsetOf(line_); }
    std::string_view Rest() const { return line_.substr(1); }
    std::string_view Field(column_t column) const { return From(line_, columns_[column]); }
    // Up to `gap` characters before another column, or to the end of the line.
    std::string_view Text(column_t column, column_t next, size_t gap) const {
        return TrimRight(From(line_.substr(0, columns_[next] - gap), columns_[column]));
    }

    std::optional<point_t> Position() const {
        const auto latitude = ParseAngle(Field(kLatitude), kLatitudeAxis, units_);
        const auto longitude = ParseAngle(Field(kLongitude), kLongitudeAxis, units_);
        return latitude && longitude ? GpsPosition(*latitude, *longitude) : std::nullopt;
    }
    std::optional<double> Time() const { return ParseDateAndTime(Field(kDate), Field(kTime)); }
    std::optional<float> Altitude() const {
        // An empty field must not give the number with which the description begins.
        const size_t width = columns_[kDescription] - columns_[kAltitude];
        const float metres = ParseFloat(Field(kAltitude).substr(0, width)).value_or(kLowestAltitude);
        return metres > kLowestAltitude ? GpsMeasure(metres) : std::nullopt;
    }

    void ReadHeader() {
        columns_.fill(kAbsent);
        for (std::string_view rest = Rest(); SkipBlanks(rest), !rest.empty();) {
            const std::string_view word = SkipNonBlanks(rest);
            for (size_t column = 0; column < kColumnCount; ++column) {
                if (MatchKeyword(word, kColumnTitles[column]))
                    columns_[column] = word.data() - line_.data();
            }
        }
        FinishTrack(Offset());
        if (std::string_view rest = Rest(); SkipWord(rest, "TN"))
            track_name_ = Trim(rest);
        if (track_name_.IsEmpty())
            track_name_ = reader_.Path();
    }

    void CheckDatum() const {
        if (std::string_view rest = Rest(); SkipWord(rest, "G") && !SkipWord(rest, "WGS 84"))
            LogWarning("Some unsupported datum is used. No datum conversion performed.");
    }

    bool ReadUnits() {
        std::string_view rest = Rest();
        units_ = !SkipWord(rest, "LAT") || !SkipWord(rest, "LON")   ? units_t::kUnknown
                 : SkipWord(rest, "DEG")                            ? units_t::kDegrees
                 : SkipWord(rest, "DM") && !MatchKeyword(rest, "S") ? units_t::kDegreesAndMinutes
                                                                    : units_t::kUnknown;
        if (units_ == units_t::kUnknown)
            LogWarning("Unsupported units format! (Only Lat/Lon in degrees or degrees/minutes is supported.)");
        return units_ != units_t::kUnknown;
    }

    void BeginRoute() {
        reader_.NoteRecordAt(Offset());
        route_ = &Name(NewRoute(reader_.Map(), {}, {}, reader_.SourceOf(line_)), Trim(Rest()));
    }

    void ReadTrackPoint() {
        if (reader_.Map().header_end == 0)
            track_start_ = Offset();
        reader_.NoteRecordAt(Offset());
        const std::optional<point_t> position = Position();
        if (!position)
            return LogWarningAt(static_cast<int32_t>(Offset()), "Unexpected format of trackpoint data.");
        track_points_.push_back(*position);
        track_info_.point_data.push_back({.time = Time(), .altitude = Altitude()});
    }

    void ReadWaypoint() {
        reader_.NoteRecordAt(Offset());
        const std::optional<point_t> position = Position();
        if (!position)
            return LogWarningAt(static_cast<int32_t>(Offset()), "Unexpected format of waypoint data.");
        waypoint_info_t info;
        info.time = Time();
        info.altitude = Altitude();
        info.proximity = ParseProximity(Field(kProximity));
        rgn_t& waypoint = NewWaypoint(reader_.Map(), *position, std::move(info), reader_.SourceOf(line_));
        Name(waypoint, Text(kName, kLatitude, 1), Text(kDescription, kProximity, 0));
        if (route_) {
            route_->elements[0].points.push_back(*position);
            EnsureGpsInfo<route_info_t>(*route_).route_points.push_back(&waypoint);
        }
    }

    gps_reader_t& reader_;
    std::string_view line_;
    std::array<size_t, kColumnCount> columns_;
    units_t units_ = units_t::kUnknown;
    rgn_t* route_ = nullptr;  // Every waypoint after a route's line is one of its points.
    fstring track_name_;
    size_t track_start_ = 0;
    std::vector<point_t> track_points_;
    track_info_t track_info_;
};

}  // namespace

bool CPCX5Loader::Probe(std::string_view data) const {
    return data.starts_with("H ");
}

load_result_t CPCX5Loader::Read(gps_reader_t& reader) {
    pcx5_reader_t lines(reader);
    if (!reader.ForEachLine([&](std::string_view line, int) { return lines.ReadLine(line); }))
        return g_CancelFlag ? load_result_t::kInterrupted : load_result_t::kFailed;
    lines.FinishTrack(reader.Data().size());
    return load_result_t::kLoaded;
}
