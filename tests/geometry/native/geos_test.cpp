// The boolean operations, judged by GEOS through GDAL.
#include <gtest/gtest.h>

#include <sstream>

#include "core/format.h"
#include "geometry/polygon_sets.h"
#include "geometry/predicates.h"
#include "support/native/tools.h"
#include "support/random_rings.h"
#include "support/test_files.h"

namespace {

polygon_set_t StarWithHoles(random_rings_t& random) {
    const point_t centre{37 + random.Between(0, 1), 55 + random.Between(0, 1)};
    return {{random.Star(centre, 0.6f, 1.2f)},
            {random.Star({centre.x - 0.25f, centre.y}, 0.05f, 0.2f), true},
            {random.Star({centre.x + 0.25f, centre.y}, 0.05f, 0.2f), true}};
}

std::string Wkt(const polygon_set_t& polygon) {
    std::string text = "\"POLYGON (";
    for (const contour_t& ring : polygon) {
        text += &ring == &polygon.front() ? "(" : ",(";
        for (const point_t point : ring.points)
            text += Format("%.12f %.12f,", point.x, point.y);
        text += Format("%.12f %.12f)", ring.points[0].x, ring.points[0].y);
    }
    return text + ")\"";
}

TEST(Geos, AgreesOnTheAreasOfRandomPolygonsWithHoles) {
    random_rings_t random(5);
    std::string table = "a,b\n";
    std::vector<double> ours;
    for (int pair = 0; pair < 100; ++pair) {
        const polygon_set_t a = StarWithHoles(random);
        const polygon_set_t b = StarWithHoles(random);
        table += Wkt(a) + "," + Wkt(b) + "\n";
        for (const bool_op_t op : {boDifference, boIntersection, boXor, boUnion}) {
            double& area = ours.emplace_back();
            for (const contour_t& ring : BooleanOperation(op, a, {&b, 1}))
                area += (IsClockwise(ring.points) ? 1 : -1) * PolygonArea(ring.points);
        }
    }

    std::string columns;
    for (const char* op : {"Difference", "Intersection", "SymDifference", "Union"})
        columns += Format(",IFNULL(ST_Area(ST_%s(GeomFromText(a),GeomFromText(b))),0.0) AS area%s", op, op);
    const temp_folder_t folder;
    std::istringstream theirs(RunTool("ogrinfo -q -dialect sqlite -sql 'SELECT " + columns.substr(1) + " FROM pairs' " +
                                      ShellQuoted(folder.Write("pairs.csv", table)) + " | sed -n 's/.* = //p'"));
    for (size_t i = 0; i < ours.size(); ++i) {
        double area = 0;
        ASSERT_TRUE(theirs >> area);
        EXPECT_NEAR(ours[i], area, 1e-5) << "pair " << i / 4 << ", operation " << i % 4;
    }
}

}  // namespace
