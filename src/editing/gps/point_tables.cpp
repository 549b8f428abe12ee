#include "editing/gps/point_tables.h"

#include <algorithm>

#include "core/format.h"
#include "core/numeric.h"
#include "core/units.h"
#include "geodesy/angle.h"
#include "geodesy/distance.h"

namespace {

enum field_t {
    kNumber,
    kTime,
    kDepth,
    kTemperature,
    kAltitude,
    kLeg,
    kLegTime,
    kSpeed,
    kCourse,
    kPosition,
    kDop,
    kWaypoint,
    kDistance,
    kFiller,
};

constexpr table_column_t kTrackColumns[] = {
    {kNumber, "#", true},
    {kTime, "Time"},
    {kDepth, "Depth", true},
    {kTemperature, "Temperature", true},
    {kAltitude, "Altitude", true},
    {kLeg, "Leg", true},
    {kLegTime, "Leg Time", true},
    {kSpeed, "Speed", true},
    {kCourse, "Course", true},
    {kPosition, "Position"},
    {kDop, "DOP"},
};

constexpr table_column_t kRouteColumns[] = {
    {kNumber, "#", true},      {kWaypoint, "Waypoint"}, {kDistance, "Distance", true}, {kLeg, "Leg", true},
    {kCourse, "Course", true}, {kPosition, "Position"}, {kAltitude, "Altitude", true}, {kFiller, ""},
};

std::string LegTimeText(double seconds, bool with_fraction) {
    if (!with_fraction) {
        const int whole = RoundToInt(seconds);
        return Format("%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    }
    // Rounded before it is split, or a minute that is a hair short would read "0:00:60.00".
    const double rounded = std::round(seconds * 100) / 100;
    const int minutes = FloorDoubleToInt(rounded) / 60;
    return Format("%d:%02d:%05.2f", minutes / 60, minutes % 60, std::fmod(rounded, 60));
}

}  // namespace

CTrackPointTable::CTrackPointTable(const rgn_t& track)
    : points_(GpsLinePoints(track)),
      data_(TrackPointData(track)),
      x_scale_(points_.empty() ? 1 : XScaleAt(points_[0].y)) {
    for (const table_column_t& column : kTrackColumns) {
        bool filled = column.field == kNumber || column.field == kPosition;
        for (size_t row = 0; !filled && row < points_.size(); ++row)
            filled = Value(row, column.field).has_value();
        if (filled)
            columns_.push_back(column);
    }
}

const track_point_info_t& CTrackPointTable::DataAt(size_t row) const {
    static constexpr track_point_info_t kNoData;
    return row < data_.size() ? data_[row] : kNoData;
}

std::optional<CTrackPointTable::leg_t> CTrackPointTable::Leg(size_t row) const {
    if (row + 1 >= points_.size())
        return std::nullopt;
    const double dx = (double{points_[row + 1].x} - points_[row].x) * x_scale_;
    const double dy = double{points_[row + 1].y} - points_[row].y;
    const double course = 90 - std::atan2(dy, dx) / kRadiansPerDegree;
    return leg_t{std::hypot(dx, dy) * kMetresPerDegree, course < 0 ? course + 360 : course};
}

std::optional<double> CTrackPointTable::LegSeconds(size_t row) const {
    const std::optional<double> from = DataAt(row).time;
    const std::optional<double> to = DataAt(row + 1).time;
    return from && to ? std::optional(std::abs(*to - *from) * kSecondsPerDay) : std::nullopt;
}

std::optional<double> CTrackPointTable::Speed(size_t row) const {
    if (const std::optional<float> recorded = DataAt(row).speed)
        return *recorded >= 0 ? recorded : std::nullopt;
    const double seconds = LegSeconds(row).value_or(0);
    const std::optional<leg_t> leg = seconds > 0 ? Leg(row) : std::nullopt;
    return leg ? std::optional(leg->metres * kKmPerHourPerMetrePerSecond / seconds) : std::nullopt;
}

std::optional<double> CTrackPointTable::Value(size_t row, int field) const {
    const track_point_info_t& data = DataAt(row);
    switch (field) {
        case kTime: return data.time;
        case kDepth: return data.depth;
        case kTemperature: return data.temperature;
        case kAltitude: return data.altitude;
        case kLegTime: return LegSeconds(row);
        case kSpeed: return Speed(row);
        case kDop: return data.dop;
    }
    const std::optional<leg_t> leg = Leg(row);
    if (!leg || (field == kCourse && leg->metres == 0))
        return std::nullopt;
    return field == kCourse ? leg->course : leg->metres;
}

std::string CTrackPointTable::TimeText(double utc, bool with_fraction) const {
    const auto time = ToCalendarTime(zone_.ToLocal(utc), time_precision_t::kMilliseconds);
    if (!with_fraction || !time)
        return zone_.LocalText(utc, date_style_t::kShort);
    return Format("%s %s.%02d", LocaleDateText(*time, date_style_t::kShort).c_str(), LocaleTimeText(*time).c_str(),
                  std::min((time->millisecond + 5) / 10, 99));
}

std::string CTrackPointTable::FieldText(size_t row, int field) const {
    if (field == kNumber)
        return std::to_string(row + 1);
    if (field == kPosition)
        return FormatPosition(points_[row]);
    const std::optional<double> value = Value(row, field);
    if (!value)
        return "";
    const auto number = static_cast<float>(*value);
    switch (field) {
        case kTime: return TimeText(*value, DataAt(row).has_milliseconds);
        case kDepth: return FormatElevation(number).WithUnit();
        case kTemperature: return TemperatureText(number);
        case kAltitude: return FormatAltitude(number).WithUnit();
        case kLeg: return FormatDistance(number).WithUnit();
        // The fraction of either end counts.
        case kLegTime: return LegTimeText(*value, DataAt(row).has_milliseconds || DataAt(row + 1).has_milliseconds);
        case kSpeed: return FormatSpeed(number).WithUnit();
        case kCourse: return FormatAzimuth(number);
        default: return Format("%.1f", *value);
    }
}

CRoutePointTable::CRoutePointTable(const rgn_t& route)
    : points_(GpsLinePoints(route)), waypoints_(RouteWaypoints(route)) {
    double distance = 0;
    bool has_altitude = false;
    for (size_t row = 0; row < points_.size(); ++row) {
        distances_.push_back(static_cast<float>(distance));
        distance += LegMetres(row);
        has_altitude |= WaypointAltitude(WaypointAt(row)).has_value();
    }
    for (const table_column_t& column : kRouteColumns) {
        if (column.field != kAltitude || has_altitude)
            columns_.push_back(column);
    }
}

float CRoutePointTable::LegMetres(size_t row) const {
    return row + 1 < points_.size() ? DistanceWgs84(points_[row], points_[row + 1]) : 0;
}

std::string CRoutePointTable::FieldText(size_t row, int field) const {
    const rgn_t* waypoint = WaypointAt(row);
    const std::optional<float> altitude = WaypointAltitude(waypoint);
    switch (field) {
        case kNumber: return std::to_string(row + 1);
        case kWaypoint: return waypoint ? std::string(waypoint->label) : "";
        case kDistance: return FormatDistance(distances_[row]).WithUnit();
        case kLeg: return row + 1 < points_.size() ? FormatDistance(LegMetres(row)).WithUnit() : "";
        case kCourse: return LegMetres(row) != 0 ? FormatAzimuth(Azimuth(points_[row], points_[row + 1])) : "";
        case kPosition: return FormatPosition(points_[row]);
        case kAltitude: return altitude ? FormatAltitude(*altitude).WithUnit() : "";
        default: return "";
    }
}
