#include "editing/gps/track_statistics.h"

#include "core/format.h"
#include "core/numeric.h"
#include "core/ole_date.h"
#include "geometry/predicates.h"

namespace {

std::optional<float> MeanRecordedSpeed(std::span<const track_point_info_t> data) {
    double sum = 0;
    int count = 0;
    for (const track_point_info_t& point : data) {
        sum += point.speed.value_or(0);
        count += point.speed.has_value();
    }
    return count ? std::optional(static_cast<float>(sum / count)) : std::nullopt;
}

}  // namespace

std::span<const point_t> GpsLinePoints(const rgn_t& line) {
    return line.elements.empty() ? std::span<const point_t>() : line.elements[0].points;
}

std::span<const track_point_info_t> TrackPointData(const rgn_t& track) {
    return GpsInfoOrDefault<track_info_t>(track).point_data;
}

std::span<rgn_t* const> RouteWaypoints(const rgn_t& route) {
    return GpsInfoOrDefault<route_info_t>(route).route_points;
}

std::optional<float> WaypointAltitude(const rgn_t* waypoint) {
    return waypoint ? GpsInfoOrDefault<waypoint_info_t>(*waypoint).altitude : std::nullopt;
}

float track_statistics_t::SquareMetres(float x_scale) const {
    return static_cast<float>(square_degrees * kMetresPerDegree * kMetresPerDegree * x_scale);
}

track_statistics_t MeasureTrack(const rgn_t& track) {
    const std::span points = GpsLinePoints(track);
    const std::span data = TrackPointData(track);
    track_statistics_t figures;
    figures.point_count = points.size();
    figures.length = static_cast<float>(PolylineLength(points) * kMetresPerDegree);
    figures.square_degrees = PolygonArea(points);
    if (data.empty())
        return figures;

    figures.start_time = data.front().time;
    if (data.front().time && data.back().time)
        figures.elapsed_seconds = (*data.back().time - *data.front().time) * kSecondsPerDay;
    if (const double seconds = figures.elapsed_seconds.value_or(0); seconds > 0)
        figures.average_speed = static_cast<float>(figures.length * kKmPerHourPerMetrePerSecond / seconds);
    else
        figures.average_speed = MeanRecordedSpeed(data);
    return figures;
}

float TrackXScale(const rgn_t& track) {
    const rect_t bounds = BoundsOf(GpsLinePoints(track));
    return bounds.Width() > 0 && bounds.Height() > 0 ? XScaleAt(bounds.Center().y) : 1;
}

std::string ElapsedTimeText(double seconds) {
    const int whole = RoundToInt(seconds);
    return seconds < 0 ? "" : Format("%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
}

quantity_text_t FormatAltitude(float metres) {
    return FormatElevationEx(metres, kMetres, true);
}

std::string TemperatureText(float celsius) {
    const auto [text, unit] = FormatTemperature(celsius);
    return text + unit;
}
