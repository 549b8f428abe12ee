// The reference ellipsoids of the datums that we know.
#pragma once

#include <cmath>

#include "core/fstring.h"

struct ellipsoid_t {
    // From the semi-major axis in metres and the flattening.
    ellipsoid_t(fstring display_name, double axis, double flattening)
        : name(std::move(display_name)), a(axis), f(flattening) {}

    fstring name;
    double a;
    double f;
    double e2 = 2 * f - f * f;                                     // The first eccentricity, squared.
    double n = (1 - std::sqrt(1 - e2)) / (1 + std::sqrt(1 - e2));  // The third flattening.
    double ep2 = e2 / (1 - e2);                                    // The second eccentricity, squared.
};

enum class ellipsoid_id_t {
    kAiry1830,
    kModifiedAiry,
    kAustralianNational,
    kBessel1841,
    kBessel1841Namibia,
    kBessel1841Norway,
    kClarke1858,
    kClarke1866,
    kClarke1880,
    kClarke1880Ign,
    kClarke1880Palestine,
    kEverest1948,
    kEverestIndia1830,
    kEverestIndia1956,
    kEverestMalaysia1969,
    kEverestPakistan,
    kEverestSabahSarawak,
    kModifiedFischer1960,
    kGrs80,
    kHayford1909,
    kHelmert1906,
    kHough1960,
    kIndonesian1974,
    kInternational1924,
    kKrasovsky1940,
    kSouthAmerican1969,
    kWgs72,
    kWgs84,
};

const ellipsoid_t& GetEllipsoid(ellipsoid_id_t id);
