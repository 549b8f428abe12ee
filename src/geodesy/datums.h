// The geodetic datums that files may name and the import wizards offer.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "geodesy/ellipsoid.h"
#include "geodesy/transformation.h"

struct datum_t {
    const char* name;
    const char* alt_name;  // As OziExplorer files name the datum; null when they have no name for it.
    const ellipsoid_t* ellipsoid;
    std::unique_ptr<const CTransformationBase> to_wgs84;  // Null when the datum needs no shift.

    point_t ToWgs84(point_t point) const { return to_wgs84 ? to_wgs84->Transform(point) : point; }
};

// The settings store indexes into this table, so its order must stay.
std::span<const datum_t> Datums();
constexpr size_t kDatumPulkovo1942 = 51;
constexpr size_t kDatumWgs84 = 68;

// Case matters. Null for an unknown name.
const datum_t* FindDatumByAltName(std::string_view name);
