// The figures of a track or route as a whole, and the texts of its values. Only the first element counts.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/units.h"
#include "formats/gpsdata/gps_items.h"

constexpr double kKmPerHourPerMetrePerSecond = 3.6;

template <typename Record>
const Record& GpsInfoOrDefault(const rgn_t& object) {
    static const Record kEmpty;
    const Record* record = GpsInfo<Record>(object);
    return record ? *record : kEmpty;
}

// These three are empty for an object that has none.
std::span<const point_t> GpsLinePoints(const rgn_t& line);
std::span<const track_point_info_t> TrackPointData(const rgn_t& track);
std::span<rgn_t* const> RouteWaypoints(const rgn_t& route);

// Nothing also for null.
std::optional<float> WaypointAltitude(const rgn_t* waypoint);

struct track_statistics_t {
    size_t point_count = 0;
    std::optional<double> start_time;
    std::optional<double> elapsed_seconds;  // Negative when the clock went back.
    float length = 0;                       // In metres.
    float square_degrees = 0;
    std::optional<float> average_speed;  // In km/h: by the elapsed time, else the mean of the recorded speeds.

    float SquareMetres(float x_scale) const;
};

track_statistics_t MeasureTrack(const rgn_t& track);
// The scale of longitudes for the area that a track covers.
float TrackXScale(const rgn_t& track);

// "01:05:03"; empty for a negative time.
std::string ElapsedTimeText(double seconds);
quantity_text_t FormatAltitude(float metres);
std::string TemperatureText(float celsius);
