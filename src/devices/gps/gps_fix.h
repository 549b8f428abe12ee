// What a receiver says about one moment. Lengths are in metres, angles in degrees.
#pragma once

#include <optional>

#include "core/coordinates.h"

enum class fix_kind_t {
    kInvalid,
    kUnknown,
    k2D,
    k3D,
    k2DDifferential,
    k3DDifferential,
    kPrecise,
    kRtk,
    kFloatRtk,
    kEstimated,
    kManual,
    kSimulation,
};

struct gps_fix_t {
    std::optional<double> time;  // An OLE date, in UTC.
    std::optional<point_t> position;
    std::optional<float> horizontal_error;
    std::optional<float> altitude;  // Above mean sea level.
    std::optional<float> vertical_error;
    std::optional<float> geoid_separation;
    std::optional<float> depth;
    std::optional<float> heading;             // Clockwise from north.
    std::optional<float> magnetic_variation;  // East is positive.
    std::optional<float> speed;               // In km/h.
    std::optional<float> vertical_speed;      // In m/s.
    std::optional<unsigned> satellites;
    std::optional<fix_kind_t> kind;

    // Numbers that are no place on earth are not taken.
    void SetPosition(double longitude, double latitude) {
        const point_t point = {static_cast<float>(longitude), static_cast<float>(latitude)};
        if (rect_t{-180, -90, 180, 90}.ContainsPoint(point))
            position = point;
    }
};
