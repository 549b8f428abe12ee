#include "geodesy/grids.h"

#include <complex>

#include "core/numeric.h"
#include "geodesy/angle.h"

using enum ellipsoid_id_t;

namespace {

constexpr double kDegreesPerRadian = 180.0 / kPiFloat;
constexpr float kMetresPerZoneNumber = 1000000;
constexpr float kZoneFalseEasting = 500000;
constexpr double kUtmScale = 0.9996;

constexpr double kBernLongitude = 7.439583333333333;
constexpr double kBernLatitude = 46.95240555555556;

point_t MakePoint(double longitude, double latitude) {
    return {static_cast<float>(longitude), static_cast<float>(latitude)};
}

// The coefficients begin with the constant term.
template <typename T, typename Coefficients = std::initializer_list<T>>
T Polynomial(T x, const Coefficients& coefficients) {
    T sum{};
    for (auto coefficient = std::rbegin(coefficients); coefficient != std::rend(coefficients); ++coefficient)
        sum = sum * x + *coefficient;
    return sum;
}

double MeridianCentre(int six_degree_zone) {
    return 6.0 * six_degree_zone - 3;
}

// The mean length of a radian of the meridian.
double RectifyingRadius(const ellipsoid_t& ellipsoid) {
    return ellipsoid.a * Polynomial(ellipsoid.e2, {1, -1 / 4.0, -3 / 64.0, -5 / 256.0});
}

double MeridianArc(double latitude, const ellipsoid_t& ellipsoid) {
    const double phi = latitude / kDegreesPerRadian;
    const double e2 = ellipsoid.e2;
    return RectifyingRadius(ellipsoid) * phi +
           ellipsoid.a * (-Polynomial(e2, {0, 3 / 8.0, 3 / 32.0, 45 / 1024.0}) * std::sin(2 * phi) +
                          Polynomial(e2, {0, 0, 15 / 256.0, 45 / 1024.0}) * std::sin(4 * phi) -
                          Polynomial(e2, {0, 0, 0, 35 / 3072.0}) * std::sin(6 * phi));
}

// The latitude, in radians, at which a meridian arc from the equator ends.
double FootpointLatitude(double arc, const ellipsoid_t& ellipsoid) {
    const double mu = arc / RectifyingRadius(ellipsoid);
    const double n = ellipsoid.n;
    return mu + Polynomial(n, {0, 3 / 2.0, 0, -27 / 32.0}) * std::sin(2 * mu) +
           Polynomial(n, {0, 0, 21 / 16.0, 0, -55 / 32.0}) * std::sin(4 * mu) +
           Polynomial(n, {0, 0, 0, 151 / 96.0}) * std::sin(6 * mu) +
           Polynomial(n, {0, 0, 0, 0, 1097 / 512.0}) * std::sin(8 * mu);
}

// The series for Krasovsky's ellipsoid; the easting and the longitude count from the central meridian.
point_t GaussKrugerInverse(double easting, double northing) {
    const double beta = northing / 6367558.497;
    const double cos_beta = std::cos(beta);
    const double b0 =
        beta + std::sin(beta) * cos_beta * Polynomial(cos_beta * cos_beta, {50221747, 293609, 2382}) * 1e-10;
    const double s = std::sin(b0), c = std::cos(b0), c2 = c * c;
    const double z = easting / (Polynomial(s * s, {6378245, 21346.142, 107.155, 0.605}) * c), z2 = z * z;

    const double p1 = Polynomial(c2, {0.078, -0.031, 0.008, 0.0013});
    const double p2 = Polynomial(c2, {0.125, -0.00168, 0.0431 + 0.00389 * c});
    const double p3 = Polynomial(c2, {0.25, 0.1616128, 0.0056154, -0.0000151});
    const double latitude = b0 - z2 * s * c * (0.5 + 0.003369263 * c2) * Polynomial(z2, {1, -p3, p2, -p1});

    const double l1 = Polynomial(c2, {0.2, -0.166667, 0.008783, -0.000112});
    const double l2 = Polynomial(c2, {-0.1429, 0.1667, -0.0361});
    const double l3 = Polynomial(c2, {-0.33333333, 0.16666667, -0.00112309});
    return MakePoint(z * Polynomial(z2, {1, l3, l1, l2}) * kDegreesPerRadian, latitude * kDegreesPerRadian);
}

double DhdnZone(float easting) {
    return FloorFloatToInt(easting / kMetresPerZoneNumber);
}

}  // namespace

CTransverseMercator::CTransverseMercator(const ellipsoid_t& ellipsoid, double k0, double false_easting,
                                         double false_northing, double central_meridian, double origin_latitude)
    : ellipsoid_(ellipsoid),
      k0_(k0),
      false_easting_(false_easting),
      false_northing_(false_northing),
      central_meridian_(central_meridian),
      origin_arc_(MeridianArc(origin_latitude, ellipsoid)) {}

point_t CTransverseMercator::Transform(point_t point) const {
    const double e2 = ellipsoid_.e2, ep2 = ellipsoid_.ep2;
    const double foot = FootpointLatitude(origin_arc_ + (point.y - false_northing_) / k0_, ellipsoid_);
    const double sin = std::sin(foot), cos = std::cos(foot), tan = sin / cos;
    const double w2 = 1 - e2 * sin * sin;
    const double d = (point.x - false_easting_) * std::sqrt(w2) / (ellipsoid_.a * k0_), d2 = d * d;
    const double t = tan * tan, c = ep2 * cos * cos;

    const double south = Polynomial(d2, {0, 1 / 2.0, -(5 + 3 * t + 10 * c - 4 * c * c - 9 * ep2) / 24,
                                         (61 + 90 * t + 298 * c + 45 * t * t - 252 * ep2 - 3 * c * c) / 720});
    const double east =
        Polynomial(d2, {1, -(1 + 2 * t + c) / 6, (5 - 2 * c - 3 * c * c + 28 * t + 8 * ep2 + 24 * t * t) / 120});
    const point_t radians = MakePoint(d * east / cos, foot - tan * w2 / (1 - e2) * south);
    return MakePoint(central_meridian_ + radians.x * kDegreesPerRadian, radians.y * kDegreesPerRadian);
}

CUTM_North::CUTM_North(const ellipsoid_t& ellipsoid, int zone)
    : CTransverseMercator(ellipsoid, kUtmScale, kZoneFalseEasting, 0, MeridianCentre(zone) - 180, 0) {}

CUTM_South::CUTM_South(const ellipsoid_t& ellipsoid, int zone)
    : CTransverseMercator(ellipsoid, kUtmScale, kZoneFalseEasting, 10000000, MeridianCentre(zone) - 180, 0) {}

CBritishNationalGrid::CBritishNationalGrid()
    : CTransverseMercator(GetEllipsoid(kAiry1830), 0.9996012717, 400000, -100000, -2, 49) {}

CIrishTMGrid::CIrishTMGrid() : CTransverseMercator(GetEllipsoid(kModifiedAiry), 1.000035, 200000, 250000, -8, 53.5) {}

CSwedishRT90_25GonW::CSwedishRT90_25GonW()
    : CTransverseMercator(GetEllipsoid(kBessel1841), 1, 1500000, 0, 15.808277778, 0) {}

CItalyGrid1::CItalyGrid1() : CTransverseMercator(GetEllipsoid(kInternational1924), kUtmScale, 1500000, 0, 9, 0) {}

CItalyGrid2::CItalyGrid2() : CTransverseMercator(GetEllipsoid(kInternational1924), kUtmScale, 2520000, 0, 15, 0) {}

CDHDNGrid::CDHDNGrid(float sample_easting)
    : CTransverseMercator(GetEllipsoid(kBessel1841), 1,
                          DhdnZone(sample_easting) * kMetresPerZoneNumber + kZoneFalseEasting, 0,
                          3 * DhdnZone(sample_easting), 0) {}

// No zone reaches 400 km west of its meridian, so a smaller easting was written without the false one.
CS42Grid::CS42Grid(float sample_easting)
    : false_easting_(sample_easting < 100000 ? 0 : kZoneFalseEasting),
      zone_(FloorFloatToInt((sample_easting + kZoneFalseEasting - false_easting_) / kMetresPerZoneNumber)) {}

point_t CS42Grid::Transform(point_t point) const {
    const float central_easting = static_cast<float>(zone_) * kMetresPerZoneNumber + false_easting_;
    const point_t in_zone = GaussKrugerInverse(point.x - central_easting, point.y);
    return MakePoint(MeridianCentre(zone_) + in_zone.x, in_zone.y);
}

CSwissCoordinateSystem::CSwissCoordinateSystem() {
    const ellipsoid_t& bessel = GetEllipsoid(kBessel1841);
    const angle_t origin(kBernLatitude);
    e_ = std::sqrt(bessel.e2);
    radius_ = bessel.a * std::sqrt(1 - bessel.e2) / (1 - bessel.e2 * origin.sin * origin.sin);
    alpha_ = std::sqrt(1 + bessel.ep2 * std::pow(origin.cos, 4));
    sin_b0_ = origin.sin / alpha_;
    cos_b0_ = std::sqrt(1 - sin_b0_ * sin_b0_);
    k_ = std::atanh(sin_b0_) - alpha_ * (std::atanh(origin.sin) - e_ * std::atanh(e_ * origin.sin));
}

point_t CSwissCoordinateSystem::Transform(point_t point) const {
    constexpr int kIterations = 6;
    const double u = (point.x - 600000.0) / radius_;
    const double v = std::atan(std::sinh((point.y - 200000.0) / radius_));
    const double sin_b = cos_b0_ * std::sin(v) + sin_b0_ * std::cos(v) * std::cos(u);
    const double east = std::atan2(std::sin(u), cos_b0_ * std::cos(u) - sin_b0_ * std::tan(v)) / alpha_;
    const double isometric = (std::atanh(sin_b) - k_) / alpha_;
    double sin_latitude = sin_b0_ * alpha_;
    for (int i = 0; i < kIterations; ++i)
        sin_latitude = std::tanh(isometric + e_ * std::atanh(e_ * sin_latitude));
    return MakePoint(kBernLongitude + east / kRadiansPerDegree, std::asin(sin_latitude) / kRadiansPerDegree);
}

point_t CNewZealandMapGrid::Transform(point_t point) const {
    using complex_t = std::complex<double>;
    static constexpr complex_t kForward[] = {0.7557853228,
                                             {0.249204646, 0.003371507},
                                             {-0.001541739, 0.041058560},
                                             {-0.10162907, 0.01727609},
                                             {-0.26623489, -0.36249218},
                                             {-0.6870983, -1.1651967}};
    static constexpr complex_t kInverse[] = {1.3231270439,
                                             {-0.577245789, -0.007809598},
                                             {0.508307513, -0.112208952},
                                             {-0.15094762, 0.18200602},
                                             {1.01418179, 1.64497696},
                                             {1.9660549, 2.5127645}};
    // In units of 100,000 arc-seconds.
    static constexpr double kLatitude[] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                                           0.007317,     0.01220,      0.00394,     -0.0013};
    constexpr int kNewtonSteps = 2;

    const complex_t z = complex_t(point.y - 6023150.0, point.x - 2510000.0) / GetEllipsoid(kInternational1924).a;
    complex_t theta = z * Polynomial(z, kInverse);
    for (int step = 0; step < kNewtonSteps; ++step) {
        complex_t numerator = z, slope = 0, power = 1;
        double n = 1;
        for (const complex_t b : kForward) {
            slope += n * b * power;
            power *= theta;
            numerator += (n - 1) * b * power;
            ++n;
        }
        theta = numerator / slope;
    }
    return MakePoint(173 + theta.imag() * kDegreesPerRadian,
                     -41 + theta.real() * Polynomial(theta.real(), kLatitude) * 100000 / 3600);
}
