#include <gtest/gtest.h>

#include <sstream>

#include "core/document.h"
#include "core/format.h"
#include "editing/transform/transformation_actions.h"
#include "editing/transform/transformation_file.h"
#include "support/native/tools.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

constexpr const char* kPairs[kMaxControlPairs] = {
    "37.60112 55.70347 37.60395 55.70121", "37.69273 55.71088 37.69711 55.71263", "37.61539 55.78914 37.61602 55.79177",
    "37.68841 55.78236 37.69407 55.78019", "37.65017 55.75122 37.65231 55.75308", "37.64468 55.70593 37.64913 55.70511",
};

std::vector<point_t> AllPoints() {
    std::vector<point_t> points;
    for (const rgn_t* object : LiveObjects(g_Map)) {
        for (const rgn_origin_t& origin : object->origins)
            points.push_back(origin.point);
        for (const rgn_element_t& element : object->elements)
            points.insert(points.end(), element.points.begin(), element.points.end());
    }
    return points;
}

}  // namespace

TEST(Transformation, AgreesWithGdal) {
    const temp_folder_t folder;
    for (const auto& [mode, order] : {std::pair(tmAffine, 1), std::pair(tmQuadratic, 2)}) {
        std::string file = "Kelvardin Transformation Data 1.0\r\n";
        std::string command = Format("gdaltransform -output_xy -order %d", order);
        for (const char* pair : std::span(kPairs).first(ControlPairCount(mode))) {
            file += Format("1 %s\r\n", pair);
            command += Format(" -gcp %s", pair);
        }
        g_Map = LoadSampleMap("map/town.mp");
        std::string input;
        for (const point_t point : AllPoints())
            input += Format("%.9f %.9f\n", point.x, point.y);

        ASSERT_TRUE(LoadTransformationData(folder.Write("town.trd", file), g_ControlPairs));
        ApplyTransformation(mode);

        std::istringstream expected(RunTool(command, input));
        for (const point_t point : AllPoints()) {
            double x = 0, y = 0;
            expected >> x >> y;
            EXPECT_NEAR(point.x, x, 3e-5) << "order " << order;
            EXPECT_NEAR(point.y, y, 3e-5) << "order " << order;
        }
    }
}
