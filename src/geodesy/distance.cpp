#include "geodesy/distance.h"

#include "geodesy/angle.h"
#include "geodesy/ellipsoid.h"

namespace {

// Earth-centred coordinates, and the radius of curvature across the meridian.
struct geocentric_t {
    double x, y, z;
    double radius;
};

geocentric_t ToGeocentric(point_t point) {
    const ellipsoid_t& wgs84 = GetEllipsoid(ellipsoid_id_t::kWgs84);
    const angle_t longitude(point.x);
    const angle_t latitude(point.y);
    const double n = wgs84.a / std::sqrt(1 - wgs84.e2 * latitude.sin * latitude.sin);
    return {n * latitude.cos * longitude.cos, n * latitude.cos * longitude.sin, n * (1 - wgs84.e2) * latitude.sin, n};
}

}  // namespace

float Azimuth(point_t from, point_t to) {
    constexpr float kSamePoint = 1e-6f;
    constexpr float kAtPole = 1e-5f;
    if (std::abs(from.x - to.x) < kSamePoint && std::abs(from.y - to.y) < kSamePoint)
        return 0;
    if (std::abs(std::abs(from.y) - 90) < kAtPole)
        return from.y > 0 ? 180 : 0;

    const angle_t start(from.y);
    const angle_t end(to.y);
    const angle_t turn(double{to.x} - from.x);
    const double radians = std::atan2(turn.sin * end.cos, start.cos * end.sin - turn.cos * end.cos * start.sin);
    const auto degrees = static_cast<float>(radians / kRadiansPerDegree + (radians < 0 ? 360 : 0));
    return degrees < 360 ? degrees : 0;
}

float DistanceWgs84(point_t p1, point_t p2) {
    const geocentric_t a = ToGeocentric(p1);
    const geocentric_t b = ToGeocentric(p2);
    const double chord = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    return static_cast<float>(2 * a.radius * std::asin(std::min(1.0, chord / (2 * a.radius))));
}
