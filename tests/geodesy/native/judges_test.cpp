// PROJ judges the datum shifts, GeodSolve the distances and courses.
#include <gtest/gtest.h>

#include <sstream>

#include "core/data_files.h"
#include "core/format.h"
#include "core/text_scan.h"
#include "geodesy/angle.h"
#include "geodesy/datums.h"
#include "geodesy/distance.h"
#include "support/native/tools.h"
#include "support/test_files.h"

namespace {

constexpr rect_t kWorld = {-179.3f, -70, 179.3f, 84};

std::vector<point_t> GridOver(const rect_t& area) {
    constexpr int kSteps = 11;
    std::vector<point_t> points;
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column)
            points.push_back({area.x0 + area.Width() * column / kSteps, area.y0 + area.Height() * row / kSteps});
    }
    return points;
}

// In metres.
double WorstMiss(const datum_t& datum, std::string_view definition, const std::vector<point_t>& points) {
    std::string input;
    for (const point_t point : points)
        input += Format("%.12f %.12f\n", point.x, point.y);
    std::istringstream output(
        RunTool("cs2cs -f %.10f +proj=longlat " + std::string(definition) + " +to +proj=longlat +datum=WGS84", input));
    double worst = 0;
    for (const point_t point : points) {
        double x = 0, y = 0, height = 0;
        EXPECT_TRUE(output >> x >> y >> height);
        const point_t ours = datum.ToWgs84(point);
        worst = std::max(worst, std::hypot((ours.x - x) * angle_t(y).cos, ours.y - y) * kMetresPerDegree);
    }
    return worst;
}

TEST(GeodesyJudges, EveryDatumShiftsAsProjDoes) {
    const std::string file = ReadTestFile(SamplePath("geodesy/datums.txt"));
    std::string_view lines = file;
    for (const datum_t& datum : Datums()) {
        std::string_view line = NextDataLine(lines).value();
        ASSERT_EQ(datum.name, NextField(line, '|'));
        const std::string_view definition = NextField(line, '|');
        rect_t area = kWorld;
        if (!line.empty())
            std::istringstream(std::string(line)) >> area.x0 >> area.y0 >> area.x1 >> area.y1;
        EXPECT_LT(WorstMiss(datum, definition, GridOver(area)), 1.5) << datum.name;
    }
    EXPECT_FALSE(NextDataLine(lines));
}

TEST(GeodesyJudges, DistancesAndCoursesAreThoseOfGeodSolve) {
    std::vector<std::pair<point_t, point_t>> legs;
    std::string input;
    for (const point_t from : GridOver(kWorld)) {
        for (const float degrees : {0.0001f, 0.01f, 0.2f, 0.89f, 5.f, 44.f}) {
            const angle_t course(37.0 * legs.size());
            const point_t to = {static_cast<float>(from.x + degrees * course.sin / angle_t(from.y).cos),
                                static_cast<float>(std::clamp(from.y + degrees * course.cos, -89.0, 89.0))};
            legs.emplace_back(from, to);
            input += Format("%.12f %.12f %.12f %.12f\n", from.y, from.x, to.y, to.x);
        }
    }
    std::istringstream output(RunTool("GeodSolve -i", input));
    for (const auto& [from, to] : legs) {
        SCOPED_TRACE(Format("%f %f to %f %f", from.x, from.y, to.x, to.y));
        double azimuth = 0, final_azimuth = 0, metres = 0;
        ASSERT_TRUE(output >> azimuth >> final_azimuth >> metres);
        if (metres <= 100e3) {
            EXPECT_NEAR(DistanceWgs84(from, to), metres, 2);
        }
        if (metres >= 1e3 && metres <= 5000e3) {
            EXPECT_NEAR(std::remainder(Azimuth(from, to) - azimuth, 360), 0, 0.3);
        }
    }
}

}  // namespace
