#include "geodesy/datum_shift.h"

namespace {

constexpr double kArcSecondsPerRadian = 206264.8125;
constexpr double kArcSecondsPerDegree = 3600;

}  // namespace

CMolodensky_To_WGS84::CMolodensky_To_WGS84(const ellipsoid_t& local, float dx, float dy, float dz, float h)
    : dx_(dx), dy_(dy), dz_(dz), h_(h) {
    const ellipsoid_t& wgs84 = GetEllipsoid(ellipsoid_id_t::kWgs84);
    a_mean_ = static_cast<float>((wgs84.a + local.a) / 2);
    da_ = static_cast<float>(wgs84.a - local.a);
    e2_mean_ = static_cast<float>((wgs84.e2 + local.e2) / 2);
    de2_ = static_cast<float>(wgs84.e2 - local.e2);
}

point_t CMolodensky_To_WGS84::Transform(point_t point) const {
    const arc_seconds_t offset = Offset(angle_t(point.x), angle_t(point.y));
    // At a pole every longitude is as good as any other, and the formula's is arbitrarily large.
    if (std::abs(point.y) != 90)
        point.x = static_cast<float>(point.x + offset.longitude / kArcSecondsPerDegree);
    point.y = static_cast<float>(point.y + offset.latitude / kArcSecondsPerDegree);
    return point;
}

auto CMolodensky_To_WGS84::Offset(const angle_t& longitude, const angle_t& latitude) const -> arc_seconds_t {
    const double w2 = 1 - e2_mean_ * latitude.sin * latitude.sin;
    const double w = std::sqrt(w2);
    // The radii of curvature across and along the meridian.
    const double n = a_mean_ / w;
    const double m = n * (1.0 - e2_mean_) / w2;

    const double from_ellipsoids = (de2_ * n * (1 / w2 + 1) / 2 + e2_mean_ / w * da_) * latitude.sin * latitude.cos;
    const double north = dz_ * latitude.cos - latitude.sin * (dx_ * longitude.cos + dy_ * longitude.sin);
    const double east = dy_ * longitude.cos - dx_ * longitude.sin;
    return {east * kArcSecondsPerRadian / (latitude.cos * (n + h_)),
            (from_ellipsoids + north) * kArcSecondsPerRadian / (m + h_)};
}

auto CHelmert_To_WGS84::Offset(const angle_t& longitude, const angle_t& latitude) const -> arc_seconds_t {
    const double e2 = MeanE2();
    const double cos_double_latitude = 2 * latitude.cos * latitude.cos - 1;
    arc_seconds_t offset = CMolodensky_To_WGS84::Offset(longitude, latitude);
    offset.latitude += (ry_ * longitude.cos - rx_ * longitude.sin) * (1 + e2 * cos_double_latitude) -
                       m_ * kArcSecondsPerRadian * e2 * latitude.sin * latitude.cos;
    offset.longitude += (rx_ * longitude.cos + ry_ * longitude.sin) * (1 - e2) * latitude.sin / latitude.cos - rz_;
    return offset;
}

CPulkovo42_To_WGS84::CPulkovo42_To_WGS84(float h)
    : CHelmert_To_WGS84(GetEllipsoid(ellipsoid_id_t::kKrasovsky1940), 23.92f, -141.27f, -80.9f, 0, -0.35f, -0.82f,
                        -1.2e-7f, h) {}

CRT90_To_WGS84::CRT90_To_WGS84(float h)
    : CHelmert_To_WGS84(GetEllipsoid(ellipsoid_id_t::kBessel1841), 414.10553f, 41.32655f, 603.0582f, 0.85511637f,
                        -2.1413174f, 7.02273f, 0, h) {}
