#include "editing/gps/altitude_profile.h"

#include <algorithm>

#include "core/format.h"
#include "core/numeric.h"
#include "core/units.h"
#include "editing/gps/track_statistics.h"

namespace {

constexpr double kStepsPerDoubling = 4;
constexpr double kFarthestPixel = INT16_MAX;

// The values that an axis shows.
struct value_window_t {
    double first;
    double size;

    double Pixel(double value, int pixels) const { return (value - first) * pixels / size; }
};

value_window_t DistanceWindow(const altitude_profile_t& profile) {
    return {profile.total_length * profile.x.Start(), profile.total_length / profile.x.Zoom()};
}

value_window_t AltitudeWindow(const altitude_profile_t& profile) {
    const double range = profile.max_altitude - profile.min_altitude;
    const double size = range / profile.y.Zoom();
    return {profile.min_altitude + (range - size - range * profile.y.Start()), size};
}

std::string TickLabel(double value, double step, const char* unit) {
    if (step > 2.5)
        return Format("%d %s", FloorDoubleToInt(value), unit);
    const int decimals = step > 0.25 ? 1 : step > 0.025 ? 2 : step > 0.0025 ? 3 : 4;
    return Format("%0.*f %s", decimals, value, unit);
}

std::vector<profile_tick_t> Ticks(value_window_t window, double unit_size, const char* unit, int pixels) {
    constexpr double kSteps[] = {0.25, 0.5, 1};  // Three in each power of ten.
    constexpr int kFinestGrade = -6;
    window = {window.first / unit_size, window.size / unit_size};
    if (!(window.size > 0) || !std::isfinite(window.size))
        return {};
    const int grade = FloorDoubleToInt(3 * std::log10(window.size));
    if (grade < kFinestGrade)
        return {};
    const double step = kSteps[(grade - kFinestGrade) % 3] * std::pow(10, FloorDoubleToInt(grade / 3.0));

    std::vector<profile_tick_t> ticks;
    for (auto k = static_cast<int64_t>(std::ceil(window.first / step));; ++k) {
        const double value = static_cast<double>(k) * step;
        if (value > window.first + window.size)
            return ticks;
        ticks.push_back({RoundToInt(window.Pixel(value, pixels)), TickLabel(value, step, unit)});
    }
}

std::optional<float> AltitudeAt(const rgn_t& line, size_t point) {
    std::optional<float> altitude;
    if (const std::span data = TrackPointData(line); point < data.size())
        altitude = data[point].altitude;
    else if (const std::span waypoints = RouteWaypoints(line); point < waypoints.size())
        altitude = WaypointAltitude(waypoints[point]);
    return altitude && std::isfinite(*altitude) ? altitude : std::nullopt;
}

}  // namespace

void profile_axis_t::SetCentre(double centre) {
    centre_ = std::clamp(centre, 0.5 / zoom_, 1 - 0.5 / zoom_);
}

void profile_axis_t::SetZoomStep(int step) {
    zoom_ = std::exp2(std::clamp(step, 0, kMaxZoomStep) / kStepsPerDoubling);
    SetCentre(centre_);
}

void profile_axis_t::ScrollTo(int position) {
    SetCentre((position + ScrollPage() / 2.0) / kScrollRange);
}

int profile_axis_t::ScrollPage() const {
    return RoundToInt(kScrollRange / zoom_);
}

int profile_axis_t::ScrollPosition() const {
    return RoundToInt(Start() * kScrollRange);
}

std::vector<profile_tick_t> altitude_profile_t::AltitudeTicks(int height) const {
    const auto [name, metres] = GetElevationUnit();
    return Ticks(AltitudeWindow(*this), metres, name, height);
}

std::vector<profile_tick_t> altitude_profile_t::DistanceTicks(int width) const {
    const auto [name, kilometres] = GetDistanceUnit();
    return samples.empty() ? std::vector<profile_tick_t>()
                           : Ticks(DistanceWindow(*this), kilometres * 1000.0 / kMetresPerDegree, name, width);
}

std::vector<profile_pixel_t> altitude_profile_t::Curve(int width, int height) const {
    const value_window_t along = DistanceWindow(*this);
    const value_window_t up = AltitudeWindow(*this);
    std::vector<profile_pixel_t> curve;
    for (const auto& [distance, altitude] : samples) {
        const double px = along.size > 0 ? along.Pixel(distance, width) : 0;
        const double py = up.size > 0 ? up.Pixel(altitude, height) : height / 2.0;
        if (std::abs(px) >= kFarthestPixel || std::abs(py) >= kFarthestPixel)
            continue;
        const profile_pixel_t pixel{RoundToInt(px), RoundToInt(py)};
        if (curve.empty() || curve.back() != pixel)
            curve.push_back(pixel);
        if (pixel.x > width)
            break;
    }
    return curve;
}

bool HasAltitudeProfile(const rgn_t& line) {
    int found = 0;
    for (size_t point = 0, count = GpsLinePoints(line).size(); point < count && found < 2; ++point)
        found += AltitudeAt(line, point).has_value();
    return found == 2;
}

altitude_profile_t BuildAltitudeProfile(const rgn_t& line) {
    const std::span points = GpsLinePoints(line);
    const double x_scale = points.empty() ? 1 : XScaleAt(points[0].y);
    altitude_profile_t profile;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            profile.total_length +=
                std::hypot(x_scale * (double{points[i].x} - points[i - 1].x), double{points[i].y} - points[i - 1].y);
        }
        if (const std::optional<float> altitude = AltitudeAt(line, i))
            profile.samples.push_back({profile.total_length, *altitude});
    }
    if (!profile.samples.empty()) {
        const auto [low, high] = std::ranges::minmax(profile.samples, {}, &altitude_profile_t::sample_t::altitude);
        profile.min_altitude = low.altitude;
        profile.max_altitude = high.altitude;
    }
    return profile;
}
