// The coordinate system of imported data: what the user chooses for it, and the way from there to WGS 84.
#pragma once

#include <memory>
#include <optional>

#include "geodesy/coord_systems.h"
#include "geodesy/datums.h"

struct map_t;

constexpr int kUtmZoneCount = 60;

// Where a system's central meridian comes from, unless it is fixed. The values are stored in the settings.
enum class meridian_source_t { kZone, kEastingPrefix, kEntered };
std::optional<meridian_source_t> MeridianSourceOf(coord_system_t system);

struct coord_choice_t {
    coord_system_t system = csLatLon;
    size_t datum = kDatumWgs84;  // In Datums().
    int zone = 1;                // Of UTM.
    // Of csGaussKruger.
    float central_meridian = 0;
    point_t false_origin;
};

// The choice of the last import, as far as it can suit data of that extent.
coord_choice_t RecallCoordChoice(const rect_t& source_bounds);
void RememberCoordChoice(const coord_choice_t& choice);
// The false easting and northing to show for the choice; nothing for degrees.
std::optional<point_t> FalseOriginOf(const coord_choice_t& choice);

// BoundsOf for points that need not be degrees.
rect_t SourceBoundsOf(std::span<const point_t> points);

// Converts nothing until a choice is applied.
struct import_coords_t {
    rect_t source_bounds;  // In the source's units; empty when unknown.
    std::unique_ptr<const CTransformationBase> grid;
    const CTransformationBase* datum_shift = nullptr;

    void Apply(const coord_choice_t& choice);
    point_t ToWgs84(point_t point) const;
    // Around the converted corners of the source's bounds; nothing when one of them gives no number.
    std::optional<rect_t> TargetBounds() const;
};

// Takes all points of a loader's map to WGS 84, and drops with a warning each one that gives no position on the
// earth. False when g_CancelFlag interrupted it.
bool ConvertImportedPoints(const import_coords_t& coords, map_t& map);
