// Distances, areas, elevations, speeds, courses and positions as text, in the units that the user has chosen.
//
// The formatters may be called from any thread. Under a setting that none of the enumerations names, they give no text.
#pragma once

#include <cstdint>
#include <string>

#include "core/coordinates.h"
#include "core/map_header.h"

constexpr float kFeetPerMetre = 3.28084f;
constexpr float kMetresPerFoot = 0.3048f;
constexpr float kKmPerNauticalMile = 1.852f;
constexpr float kKmPerStatuteMile = 1.6093f;

// The values are stored in the settings.
enum class distance_unit_t : int32_t { kMetric, kNautical, kStatute };
enum class area_unit_t : int32_t { kMetric, kStatute, kAcres, kHectares };
enum class azimuth_format_t : int32_t { kDegrees, kCompassPoints };
enum class position_format_t : int32_t { kSignedDegrees, kDegrees, kMinutes, kSeconds };

inline elevation_unit_t g_ElevationUnit = kMetres;
inline distance_unit_t g_DistanceUnit = distance_unit_t::kMetric;
inline area_unit_t g_AreaUnit = area_unit_t::kMetric;
inline azimuth_format_t g_AzimuthFormat = azimuth_format_t::kDegrees;
inline position_format_t g_PositionFormat = position_format_t::kMinutes;

void LoadUnitSettings();
void SaveUnitSettings();

// A number and its unit, for callers that lay the two out apart.
struct quantity_text_t {
    std::string text;
    std::string unit;

    // "12.5 km".
    std::string WithUnit() const { return text + ' ' + unit; }
};

struct display_unit_t {
    const char* name = "";
    float size = 1;
};

// Its size is in metres.
display_unit_t GetElevationUnit();
// The unit of long distances; its size is in kilometres.
display_unit_t GetDistanceUnit();

// "12 345". From a million on, rounded to thousands.
std::string FormatGroupedInt(int value);
// With the fewer decimals, the larger the value.
std::string FormatAdaptive(float value);

// With one decimal unless `whole`.
quantity_text_t FormatElevationEx(float value, elevation_unit_t value_unit, bool whole);
quantity_text_t FormatElevation(float metres);
quantity_text_t FormatDistance(float metres);
quantity_text_t FormatArea(float square_metres);
quantity_text_t FormatSpeed(float km_per_hour);
quantity_text_t FormatTemperature(float celsius);
std::string FormatAzimuth(float degrees);

// ParseCoordinate reads each of the formats back.
std::string FormatCoordinate(float degrees, char positive_letter, char negative_letter);
std::string FormatLatitude(float degrees);
std::string FormatLongitude(float degrees);
// The latitude comes first.
std::string FormatPosition(point_t point);
