#include "geodesy/grids.h"

#include <array>
#include <complex>
#include <utility>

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
    const double phi = latitude * kRadiansPerDegree;
    const double e2 = ellipsoid.e2;
    return RectifyingRadius(ellipsoid) * phi +
           ellipsoid.a * (-Polynomial(e2, {0, 3 / 8.0, 3 / 32.0, 45 / 1024.0}) * std::sin(2 * phi) +
                          Polynomial(e2, {0, 0, 15 / 256.0, 45 / 1024.0}) * std::sin(4 * phi) -
                          Polynomial(e2, {0, 0, 0, 35 / 3072.0}) * std::sin(6 * phi));
}

// Krüger's series from the plane of the grid to that of the sphere of conformal latitudes, in the third flattening
// n. To n⁶, it is a few nanometres off out to 4000 km from the central meridian.
std::array<double, 6> ConformalSeries(double n) {
    return {Polynomial(n, {0, 1 / 2.0, -2 / 3.0, 37 / 96.0, -1 / 360.0, -81 / 512.0, 96199 / 604800.0}),
            Polynomial(n, {0, 0, 1 / 48.0, 1 / 15.0, -437 / 1440.0, 46 / 105.0, -1118711 / 3870720.0}),
            Polynomial(n, {0, 0, 0, 17 / 480.0, -37 / 840.0, -209 / 4480.0, 5569 / 90720.0}),
            Polynomial(n, {0, 0, 0, 0, 4397 / 161280.0, -11 / 504.0, -830251 / 7257600.0}),
            Polynomial(n, {0, 0, 0, 0, 0, 4583 / 161280.0, -108847 / 3991680.0}),
            Polynomial(n, {0, 0, 0, 0, 0, 0, 20648693 / 638668800.0})};
}

// From the conformal latitude to the geodetic one, of the same order.
std::array<double, 6> GeodeticSeries(double n) {
    return {Polynomial(n, {0, 2, -2 / 3.0, -2, 116 / 45.0, 26 / 45.0, -2854 / 675.0}),
            Polynomial(n, {0, 0, 7 / 3.0, -8 / 5.0, -227 / 45.0, 2704 / 315.0, 2323 / 945.0}),
            Polynomial(n, {0, 0, 0, 56 / 15.0, -136 / 35.0, -1262 / 105.0, 73814 / 2835.0}),
            Polynomial(n, {0, 0, 0, 0, 4279 / 630.0, -332 / 35.0, -399572 / 14175.0}),
            Polynomial(n, {0, 0, 0, 0, 0, 4174 / 315.0, -144838 / 6237.0}),
            Polynomial(n, {0, 0, 0, 0, 0, 0, 601676 / 22275.0})};
}

// The sum of c[j - 1]·sin(2j·z) for j from 1, by Clenshaw's recurrence, with one sine and one cosine.
template <typename T>
T SumOfSines(const std::array<double, 6>& c, T z) {
    const T twice_cos = 2.0 * std::cos(2.0 * z);
    T next = 0, after = 0;
    for (auto coefficient = c.rbegin(); coefficient != c.rend(); ++coefficient)
        after = std::exchange(next, *coefficient + twice_cos * next - after);
    return next * std::sin(2.0 * z);
}

// Zones of the Russian grid reach no further than 400 km west of their meridians, so a smaller easting was written
// without the false one.
float S42FalseEasting(float sample_easting) {
    return sample_easting < 100000 ? 0 : kZoneFalseEasting;
}

int S42Zone(float sample_easting) {
    return FloorFloatToInt((sample_easting + kZoneFalseEasting - S42FalseEasting(sample_easting)) /
                           kMetresPerZoneNumber);
}

double DhdnZone(float easting) {
    return FloorFloatToInt(easting / kMetresPerZoneNumber);
}

}  // namespace

CTransverseMercator::CTransverseMercator(const ellipsoid_t& ellipsoid, double k0, double false_easting,
                                         double false_northing, double central_meridian, double origin_latitude)
    : k0_(k0),
      false_easting_(false_easting),
      false_northing_(false_northing),
      central_meridian_(central_meridian),
      origin_arc_(MeridianArc(origin_latitude, ellipsoid)),
      radius_(RectifyingRadius(ellipsoid)),
      to_conformal_(ConformalSeries(ellipsoid.n)),
      to_geodetic_(GeodeticSeries(ellipsoid.n)) {}

// By Krüger's series: the usual one in tan φ and e'² is metres off 12 degrees from the meridian and a hundred metres
// at 18, where a whole country may still keep one zone. All of it runs in double and is rounded to float once, in
// degrees: float radians alone would put a point 0.4 m off.
point_t CTransverseMercator::Transform(point_t point) const {
    const std::complex<double> plane((origin_arc_ + (point.y - false_northing_) / k0_) / radius_,
                                     (point.x - false_easting_) / (k0_ * radius_));
    const std::complex<double> sphere = plane - SumOfSines(to_conformal_, plane);
    const double conformal = std::asin(std::sin(sphere.real()) / std::cosh(sphere.imag()));
    const double east = std::atan2(std::sinh(sphere.imag()), std::cos(sphere.real()));
    const double latitude = conformal + SumOfSines(to_geodetic_, conformal);
    return MakePoint(central_meridian_ + east / kRadiansPerDegree, latitude / kRadiansPerDegree);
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

CS42Grid::CS42Grid(float sample_easting)
    : CTransverseMercator(
          GetEllipsoid(kKrasovsky1940), 1,
          static_cast<float>(S42Zone(sample_easting)) * kMetresPerZoneNumber + S42FalseEasting(sample_easting), 0,
          MeridianCentre(S42Zone(sample_easting)), 0) {}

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
