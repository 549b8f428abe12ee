#include "import/import_coords.h"

#include "core/log.h"
#include "core/map.h"
#include "core/text_scan.h"
#include "geodesy/grids.h"
#include "platform/settings.h"

namespace {

// Both imports share these.
constexpr const char* kSystemSetting = "ShpImport_Units";
constexpr const char* kDatumSetting = "ShpImport_Datum";
constexpr const char* kZoneSetting = "ShpImport_Zone";
constexpr const char* kMeridianSourceSetting = "ShpImport_CM";
constexpr const char* kMeridianSetting = "ShpImport_OriginX";
constexpr const char* kFalseEastingSetting = "ShpImport_FE";
constexpr const char* kFalseNorthingSetting = "ShpImport_FN";

coord_system_t RecallSystem(const rect_t& bounds) {
    constexpr float kMaxDegrees = 180;
    constexpr float kMinEastingWithZone = 1000000;
    if (bounds.Height() <= kMaxDegrees && bounds.y1 <= kMaxDegrees)
        return csLatLon;
    const int stored = ReadSettingInt(kSystemSetting, csUtmNorth);
    if (stored < csLatLon || stored > csItalyZone2)
        return csUtmNorth;
    if (stored == csSK42 && bounds.Center().x < kMinEastingWithZone)
        return csGaussKruger;
    return static_cast<coord_system_t>(stored);
}

std::unique_ptr<const CTransformationBase> MakeGrid(const coord_choice_t& choice, float mean_easting) {
    const ellipsoid_t* const of_datum = Datums()[choice.datum].ellipsoid;
    const ellipsoid_t& ellipsoid = of_datum ? *of_datum : GetEllipsoid(ellipsoid_id_t::kWgs84);
    switch (choice.system) {
        case csLatLon: break;
        case csUtmNorth: return std::make_unique<CUTM_North>(ellipsoid, choice.zone);
        case csUtmSouth: return std::make_unique<CUTM_South>(ellipsoid, choice.zone);
        case csGaussKruger:
            return std::make_unique<CTransverseMercator>(ellipsoid, 1, choice.false_origin.x, choice.false_origin.y,
                                                         choice.central_meridian, 0);
        case csSK42: return std::make_unique<CS42Grid>(mean_easting);
        case csBritishNationalGrid: return std::make_unique<CBritishNationalGrid>();
        case csIrishTMGrid: return std::make_unique<CIrishTMGrid>();
        case csSwissGrid: return std::make_unique<CSwissCoordinateSystem>();
        case csNewZealandMapGrid: return std::make_unique<CNewZealandMapGrid>();
        case csSwedishRT90: return std::make_unique<CSwedishRT90_25GonW>();
        case csGermanyDHDN: return std::make_unique<CDHDNGrid>(mean_easting);
        case csItalyZone1: return std::make_unique<CItalyGrid1>();
        case csItalyZone2: return std::make_unique<CItalyGrid2>();
    }
    return nullptr;
}

}  // namespace

std::optional<meridian_source_t> MeridianSourceOf(coord_system_t system) {
    switch (system) {
        case csUtmNorth:
        case csUtmSouth: return meridian_source_t::kZone;
        case csSK42:
        case csGermanyDHDN: return meridian_source_t::kEastingPrefix;
        case csGaussKruger: return meridian_source_t::kEntered;
        default: return std::nullopt;
    }
}

coord_choice_t RecallCoordChoice(const rect_t& source_bounds) {
    const auto datum = static_cast<size_t>(ReadSettingInt(kDatumSetting, kDatumWgs84));
    return {.system = RecallSystem(source_bounds),
            .datum = datum < Datums().size() ? datum : kDatumWgs84,
            .zone = std::clamp(ReadSettingInt(kZoneSetting, 1), 1, kUtmZoneCount),
            .central_meridian = TextToFloat(ReadSettingString(kMeridianSetting, "0.00000")),
            .false_origin = {TextToFloat(ReadSettingString(kFalseEastingSetting, "500000.0")),
                             TextToFloat(ReadSettingString(kFalseNorthingSetting, "0.0"))}};
}

void RememberCoordChoice(const coord_choice_t& choice) {
    WriteSettingInt(kSystemSetting, choice.system);
    WriteSettingInt(kDatumSetting, static_cast<int>(choice.datum));
    WriteSettingInt(kZoneSetting, choice.zone);
    WriteSettingInt(kMeridianSourceSetting,
                    static_cast<int>(MeridianSourceOf(choice.system).value_or(meridian_source_t::kEastingPrefix)));
    WriteSettingString(kMeridianSetting, Format("%0.5f", choice.central_meridian));
    if (choice.system == csGaussKruger) {
        WriteSettingString(kFalseEastingSetting, Format("%0.1f", choice.false_origin.x));
        WriteSettingString(kFalseNorthingSetting, Format("%0.1f", choice.false_origin.y));
    }
}

std::optional<point_t> FalseOriginOf(const coord_choice_t& choice) {
    switch (choice.system) {
        case csLatLon: break;
        case csGaussKruger: return choice.false_origin;
        case csUtmNorth:
        case csUtmSouth:
        case csSK42:
        case csGermanyDHDN: return point_t{500000, 0};
        case csBritishNationalGrid: return point_t{400000, -100000};
        case csIrishTMGrid: return point_t{200000, 250000};
        case csSwissGrid: return point_t{600000, 200000};
        case csNewZealandMapGrid: return point_t{2510000, 6023150};
        case csSwedishRT90:
        case csItalyZone1: return point_t{1500000, 0};
        case csItalyZone2: return point_t{2520000, 0};
    }
    return std::nullopt;
}

rect_t SourceBoundsOf(std::span<const point_t> points) {
    if (points.empty())
        return {};
    rect_t bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const point_t point : points)
        bounds.ExtendByPoint(point);
    return bounds;
}

void import_coords_t::Apply(const coord_choice_t& choice) {
    grid = MakeGrid(choice, source_bounds.Center().x);
    datum_shift = Datums()[choice.datum].to_wgs84.get();
}

point_t import_coords_t::ToWgs84(point_t point) const {
    if (grid)
        point = grid->Transform(point);
    return datum_shift ? datum_shift->Transform(point) : point;
}

std::optional<rect_t> import_coords_t::TargetBounds() const {
    const auto [x0, y0, x1, y1] = source_bounds;
    point_t corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (point_t& corner : corners) {
        corner = ToWgs84(corner);
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
            return std::nullopt;
    }
    return SourceBoundsOf(corners);
}

namespace {

// Converts the point in place, or warns at its place in the source and answers false when it gives no position on
// the earth.
bool ConvertOnEarth(const import_coords_t& coords, point_t& point, int32_t source_pos) {
    const point_t source = point;
    point = coords.ToWgs84(source);
    if (IsOnEarth(point))
        return true;
    LogWarningAt(source_pos, "Point (%g, %g) is not on the earth. It will be ignored.", source.x, source.y);
    return false;
}

// Keeps, in their order, the items that `convert` keeps.
template <typename Items, typename Convert>
void ConvertKept(Items& items, Convert convert) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (convert(items[i]))
            items[kept++] = items[i];
    }
    items.resize(kept);
}

// Validation then drops what is left too small, as it drops any degenerate element or empty object.
void ConvertObject(const import_coords_t& coords, rgn_t& object) {
    ConvertKept(object.origins,
                [&](rgn_origin_t& origin) { return ConvertOnEarth(coords, origin.point, origin.source_pos); });
    // Imports make no routing nodes, so no node slot has to follow the points.
    for (rgn_element_t& element : object.elements)
        ConvertKept(element.points, [&](point_t& point) { return ConvertOnEarth(coords, point, element.source_pos); });
}

}  // namespace

bool ConvertImportedPoints(const import_coords_t& coords, map_t& map) {
    map.ForEachLiveObject([&](rgn_t& object) {
        if (!g_CancelFlag)
            ConvertObject(coords, object);
    });
    return !g_CancelFlag;
}
