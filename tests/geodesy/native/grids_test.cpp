// PROJ judges the grids, each as the import wizards build it.
#include <gtest/gtest.h>

#include <sstream>

#include "core/format.h"
#include "geodesy/angle.h"
#include "import/import_coords.h"
#include "support/native/tools.h"

namespace {

// In metres.
double Miss(point_t ours, double longitude, double latitude) {
    return std::hypot((ours.x - longitude) * angle_t(latitude).cos, ours.y - latitude) * kMetresPerDegree;
}

}  // namespace

// Rounding to float in degrees alone costs up to 0.42 m.
TEST(Grids, AgreeWithProjInTheirHomeAreas) {
    const struct {
        coord_system_t system;
        rect_t kilometres;
        const char* definition;
    } cases[] = {
        {csUtmNorth, {300, 0, 700, 7500}, "utm +zone=37 +ellps=WGS84"},
        {csUtmSouth, {300, 3000, 700, 10000}, "utm +zone=37 +south +ellps=WGS84"},
        {csGaussKruger, {50, 4000, 450, 7000}, "tmerc +lon_0=39 +x_0=250000 +y_0=-1000 +ellps=WGS84"},
        {csSK42, {7300, 4500, 7700, 7000}, "tmerc +lon_0=39 +x_0=7500000 +ellps=krass"},
        {csGermanyDHDN, {3380, 5200, 3620, 6100}, "tmerc +lon_0=9 +x_0=3500000 +ellps=bessel"},
        {csBritishNationalGrid,
         {100, 0, 650, 1200},
         "tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy"},
        {csIrishTMGrid,
         {20, 20, 370, 460},
         "tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy"},
        {csSwissGrid,
         {480, 70, 840, 300},
         "somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +x_0=600000 +y_0=200000 +ellps=bessel"},
        {csSwedishRT90, {1230, 6130, 1800, 7600}, "tmerc +lon_0=15.808277778 +x_0=1500000 +ellps=bessel"},
        {csNewZealandMapGrid,
         {2100, 5400, 2950, 6700},
         "nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 +ellps=intl"},
        {csItalyZone1, {1310, 4300, 1780, 5220}, "tmerc +lon_0=9 +k=0.9996 +x_0=1500000 +ellps=intl"},
        {csItalyZone2, {2250, 4050, 2820, 5200}, "tmerc +lon_0=15 +k=0.9996 +x_0=2520000 +ellps=intl"},
    };
    constexpr int kSteps = 5;
    for (const auto& [system, km, definition] : cases) {
        import_coords_t coords;
        const rect_t area = coords.source_bounds = {km.x0 * 1000, km.y0 * 1000, km.x1 * 1000, km.y1 * 1000};
        coords.Apply({.system = system, .zone = 37, .central_meridian = 39, .false_origin = {250000, -1000}});
        std::vector<point_t> points;
        std::string input;
        for (int row = 0; row <= kSteps; ++row) {
            for (int column = 0; column <= kSteps; ++column) {
                points.push_back({area.x0 + area.Width() * column / kSteps, area.y0 + area.Height() * row / kSteps});
                input += Format("%.3f %.3f\n", points.back().x, points.back().y);
            }
        }
        std::istringstream output(RunTool(std::string("proj -I -f %.10f +proj=") + definition, input));
        double worst = 0;
        for (const point_t point : points) {
            double x = 0, y = 0;
            ASSERT_TRUE(output >> x >> y) << definition;
            worst = std::max(worst, Miss(coords.grid->Transform(point), x, y));
        }
        // The published series of the New Zealand grid, with its two Newton steps, is 0.6 m off in the corners.
        EXPECT_LT(worst, system == csNewZealandMapGrid ? 2 : 0.5) << definition;
    }
}

// Whole countries keep one zone 16 degrees out, and data reach further. PROJ puts points there on each grid, and
// takes their grid positions, rounded to float, back to degrees. Each definition ends with its ellipsoid.
TEST(Grids, HoldTwentyDegreesFromTheirMeridians) {
    const struct {
        coord_choice_t choice;
        float sample_easting;  // Names the zone where the easting does.
        const char* definition;
        double meridian;
        float south, north;
    } cases[] = {
        {{.system = csUtmNorth, .zone = 33}, 0, "+proj=utm +zone=33 +ellps=WGS84", 15, 0, 84},
        {{.system = csUtmNorth, .datum = 9, .zone = 33}, 0, "+proj=utm +zone=33 +ellps=intl", 15, 0, 84},
        {{.system = csUtmSouth, .zone = 33}, 0, "+proj=utm +zone=33 +south +ellps=WGS84", 15, -80, 0},
        {{.system = csGaussKruger, .central_meridian = 39, .false_origin = {250000, -1000}},
         0,
         "+proj=tmerc +lon_0=39 +x_0=250000 +y_0=-1000 +ellps=WGS84",
         39,
         0,
         80},
        {{.system = csSK42}, 7500000, "+proj=tmerc +lon_0=39 +x_0=7500000 +ellps=krass", 39, 35, 80},
        {{.system = csGermanyDHDN}, 3500000, "+proj=tmerc +lon_0=9 +x_0=3500000 +ellps=bessel", 9, 47, 55.5},
        {{.system = csBritishNationalGrid},
         0,
         "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy",
         -2,
         49,
         61},
        {{.system = csIrishTMGrid},
         0,
         "+proj=tmerc +lat_0=53.5 +lon_0=-8 +k=1.000035 +x_0=200000 +y_0=250000 +ellps=mod_airy",
         -8,
         51,
         55.5},
        {{.system = csSwedishRT90},
         0,
         "+proj=tmerc +lon_0=15.808277778 +x_0=1500000 +ellps=bessel",
         15.808277778,
         55,
         69.5},
        {{.system = csItalyZone1}, 0, "+proj=tmerc +lon_0=9 +k=0.9996 +x_0=1500000 +ellps=intl", 9, 36, 47.5},
        {{.system = csItalyZone2}, 0, "+proj=tmerc +lon_0=15 +k=0.9996 +x_0=2520000 +ellps=intl", 15, 36, 47.5},
    };
    constexpr int kRows = 16;
    for (const auto& [choice, sample_easting, definition, meridian, south, north] : cases) {
        const std::string projection = definition;
        const std::string degrees = "+proj=longlat " + projection.substr(projection.find("+ellps="));
        import_coords_t coords;
        coords.source_bounds = {sample_easting, 0, sample_easting, 0};
        coords.Apply(choice);

        std::string input;
        for (int row = 0; row <= kRows; ++row) {
            for (const double offset : {-20, -18, -15, -12, 12, 15, 18, 20})
                input += Format("%.9f %.9f\n", meridian + offset, south + (north - south) * row / kRows);
        }
        std::istringstream placed(RunTool("cs2cs -f %.4f " + degrees + " +to " + projection, input));
        std::vector<point_t> points;
        std::string on_grid;
        for (double x = 0, y = 0, height = 0; placed >> x >> y >> height;) {
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
            on_grid += Format("%.9g %.9g\n", points.back().x, points.back().y);
        }
        std::istringstream expected(RunTool("cs2cs -f %.10f " + projection + " +to " + degrees, on_grid));
        double worst = 0;
        for (const point_t point : points) {
            double longitude = 0, latitude = 0, height = 0;
            ASSERT_TRUE(expected >> longitude >> latitude >> height) << definition;
            worst = std::max(worst, Miss(coords.grid->Transform(point), longitude, latitude));
        }
        EXPECT_EQ(points.size(), (kRows + 1) * 8u) << definition;
        EXPECT_LT(worst, 0.5) << definition;
    }
}
