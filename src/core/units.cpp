#include "core/units.h"

#include "core/format.h"
#include "core/host.h"
#include "core/numeric.h"
#include "core/text_scan.h"
#include "platform/settings.h"
#include "resources/string_ids.h"

namespace {

constexpr float kMetresPerNauticalMile = 1852;
constexpr float kMetresPerStatuteMile = 1609.3f;
constexpr double kSquareMetresPerSquareMile = 2589846.6471582055;
constexpr float kSquareMetresPerAcre = 4047;
constexpr float kSquareMetresPerHectare = 10000;

// Calls visit(variable, name of its setting, default).
template <typename Visit>
void ForEachUnitSetting(Visit visit) {
    visit(g_ElevationUnit, "OptionElevationUnit", kMetres);
    visit(g_DistanceUnit, "OptionDistanceUnit", distance_unit_t::kMetric);
    visit(g_AreaUnit, "OptionAreaUnit", area_unit_t::kMetric);
    visit(g_AzimuthFormat, "OptionAzimuthFormat", azimuth_format_t::kDegrees);
    visit(g_PositionFormat, "OptionPositionFormat", position_format_t::kMinutes);
}

quantity_text_t ShortDistance(float value, string_id_t unit) {
    return {value < 10 ? Format("%0.1f", value) : std::to_string(RoundToInt(value)), GetResString(unit)};
}

quantity_text_t Adaptive(float value, string_id_t unit) {
    return {FormatAdaptive(value), GetResString(unit)};
}

quantity_text_t FeetOrMiles(float metres, float metres_per_mile, string_id_t mile) {
    const float miles = metres / metres_per_mile;
    return miles < 1 ? ShortDistance(metres * kFeetPerMetre, IDS_UNIT_FOOT) : Adaptive(miles, mile);
}

// An angle rounded once, to the smallest step shown, so that 59.9999 minutes carry into the degrees.
struct rounded_angle_t {
    rounded_angle_t(float magnitude, int steps_per_degree)
        : degrees(FloorFloatToInt(magnitude)),
          steps(RoundToInt((magnitude - std::floor(double{magnitude})) * steps_per_degree)) {
        if (steps == steps_per_degree) {
            ++degrees;
            steps = 0;
        }
    }

    int degrees;
    int steps;
};

}  // namespace

void LoadUnitSettings() {
    ForEachUnitSetting([]<typename Unit>(Unit& unit, const char* name, Unit default_unit) {
        unit = static_cast<Unit>(ReadSettingInt(name, static_cast<int>(default_unit)));
    });
}

void SaveUnitSettings() {
    ForEachUnitSetting([](auto unit, const char* name, auto) { WriteSettingInt(name, static_cast<int>(unit)); });
}

display_unit_t GetElevationUnit() {
    switch (g_ElevationUnit) {
        case kFeet: return {GetResString(IDS_UNIT_FOOT), kMetresPerFoot};
        case kMetres: return {GetResString(IDS_UNIT_METRE), 1};
    }
    return {};
}

display_unit_t GetDistanceUnit() {
    switch (g_DistanceUnit) {
        case distance_unit_t::kMetric: return {GetResString(IDS_UNIT_KILOMETRE), 1};
        case distance_unit_t::kNautical: return {GetResString(IDS_UNIT_NAUTICAL_MILE), kKmPerNauticalMile};
        case distance_unit_t::kStatute: return {GetResString(IDS_UNIT_MILE), kKmPerStatuteMile};
    }
    return {};
}

std::string FormatGroupedInt(int value) {
    if (value < 1000)
        return std::to_string(value);
    if (value < 1'000'000)
        return Format("%d %03d", value / 1000, value % 1000);
    const int thousands = RoundToInt(value / 1000.0);
    return Format("%d %03d 000", thousands / 1000, thousands % 1000);
}

std::string FormatAdaptive(float value) {
    if (value == 0)
        return "0";
    if (value >= 1000)
        return FormatGroupedInt(RoundToInt(value));
    const int decimals = value < 0.1f ? 4 : value < 1 ? 3 : value < 100 ? 2 : 1;
    return Format("%0.*f", decimals, value);
}

quantity_text_t FormatElevationEx(float value, elevation_unit_t value_unit, bool whole) {
    if (g_ElevationUnit == kFeet && value_unit == kMetres)
        value *= kFeetPerMetre;
    else if (g_ElevationUnit == kMetres && value_unit == kFeet)
        value /= kFeetPerMetre;

    // Without printf: every contour label on the screen passes through here.
    std::string text = value < 0 ? "-" : "";
    if (whole) {
        text += std::to_string(RoundToInt(std::abs(value)));
    } else {
        const int tenths = RoundToInt(std::abs(value) * 10);
        text += std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
    }
    return {std::move(text), GetElevationUnit().name};
}

quantity_text_t FormatElevation(float metres) {
    return FormatElevationEx(metres, kMetres, false);
}

quantity_text_t FormatDistance(float metres) {
    switch (g_DistanceUnit) {
        case distance_unit_t::kMetric:
            return metres < 1000 ? ShortDistance(metres, IDS_UNIT_METRE) : Adaptive(metres / 1000, IDS_UNIT_KILOMETRE);
        case distance_unit_t::kNautical: return FeetOrMiles(metres, kMetresPerNauticalMile, IDS_UNIT_NAUTICAL_MILE);
        case distance_unit_t::kStatute: return FeetOrMiles(metres, kMetresPerStatuteMile, IDS_UNIT_MILE);
    }
    return {};
}

quantity_text_t FormatArea(float square_metres) {
    switch (g_AreaUnit) {
        case area_unit_t::kMetric:
            if (square_metres < 100'000)
                return {FormatGroupedInt(RoundToInt(square_metres)), GetResString(IDS_UNIT_SQUARE_METRE)};
            return Adaptive(square_metres / 1'000'000, IDS_UNIT_SQUARE_KILOMETRE);
        case area_unit_t::kStatute: {
            const auto square_miles = static_cast<float>(square_metres / kSquareMetresPerSquareMile);
            if (square_miles >= 0.01f)
                return Adaptive(square_miles, IDS_UNIT_SQUARE_MILE);
            const int square_feet = FloorDoubleToInt(double{square_metres} * kFeetPerMetre * kFeetPerMetre);
            return {FormatGroupedInt(square_feet), GetResString(IDS_UNIT_SQUARE_FOOT)};
        }
        case area_unit_t::kAcres: return Adaptive(square_metres / kSquareMetresPerAcre, IDS_UNIT_ACRE);
        case area_unit_t::kHectares: return Adaptive(square_metres / kSquareMetresPerHectare, IDS_UNIT_HECTARE);
    }
    return {};
}

quantity_text_t FormatSpeed(float km_per_hour) {
    std::string text = Format("%0.1f", double{km_per_hour} / GetDistanceUnit().size);
    switch (g_DistanceUnit) {
        case distance_unit_t::kMetric: return {std::move(text), GetResString(IDS_UNIT_KM_PER_HOUR)};
        case distance_unit_t::kNautical: return {std::move(text), GetResString(IDS_UNIT_KNOT)};
        case distance_unit_t::kStatute: return {std::move(text), GetResString(IDS_UNIT_MILES_PER_HOUR)};
    }
    return {};
}

quantity_text_t FormatTemperature(float celsius) {
    return {Format("%0.1f", celsius), Format("%sC", g_DegreeSign.c_str())};
}

std::string FormatAzimuth(float degrees) {
    switch (g_AzimuthFormat) {
        case azimuth_format_t::kDegrees: return Format("%d%s true", RoundToInt(degrees), g_DegreeSign.c_str());
        case azimuth_format_t::kCompassPoints: {
            constexpr int kPoints = 8;
            constexpr size_t kMaxLength = 10;
            const int sector = (RoundToInt(degrees / (360.0 / kPoints)) % kPoints + kPoints) % kPoints;
            return std::string(GetResString(IDS_COMPASS_N + sector)).substr(0, kMaxLength);
        }
    }
    return {};
}

std::string FormatCoordinate(float degrees, char positive_letter, char negative_letter) {
    const char letter = degrees < 0 ? negative_letter : positive_letter;
    const float magnitude = std::abs(degrees);
    const char* sign = g_DegreeSign.c_str();
    switch (g_PositionFormat) {
        case position_format_t::kSignedDegrees: return Format("%0.6f", degrees);
        case position_format_t::kDegrees: return Format(" %c%0.6f%s", letter, magnitude, sign);
        case position_format_t::kMinutes: {
            constexpr int kStepsPerMinute = 1000;
            const rounded_angle_t angle(magnitude, 60 * kStepsPerMinute);
            return Format("%c%d%s%06.3f'", letter, angle.degrees, sign, 1.0 * angle.steps / kStepsPerMinute);
        }
        case position_format_t::kSeconds: {
            constexpr int kStepsPerSecond = 10;
            constexpr int kStepsPerMinute = 60 * kStepsPerSecond;
            const rounded_angle_t angle(magnitude, 60 * kStepsPerMinute);
            return Format("%c%d%s%02d'%04.1f\"", letter, angle.degrees, sign, angle.steps / kStepsPerMinute,
                          1.0 * (angle.steps % kStepsPerMinute) / kStepsPerSecond);
        }
    }
    return {};
}

std::string FormatLatitude(float degrees) {
    return FormatCoordinate(degrees, 'N', 'S');
}

std::string FormatLongitude(float degrees) {
    return FormatCoordinate(degrees, 'E', 'W');
}

std::string FormatPosition(point_t point) {
    return FormatLatitude(point.y) + ' ' + FormatLongitude(point.x);
}
