#include <gtest/gtest.h>

#include "core/document.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "geometry/predicates.h"
#include "raster/contours/contours.h"
#include "support/height_tiles.h"
#include "support/native/tools.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

// From lines such as: "LINESTRING (7 45.3,7.1 45.4)","0","100.000". The offset makes GDAL count a sample of a contour's
// own height as below it.
std::map<int, std::vector<point_t>> GdalContours(const std::string& tile) {
    const std::string csv = RunTool("gdal_contour -q -a h -i 100 -off 0.0001 -f CSV -lco GEOMETRY=AS_WKT " +
                                    ShellQuoted(tile) + " /vsistdout/");
    std::map<int, std::vector<point_t>> lines;
    for (std::string_view rest = csv; !rest.empty();) {
        std::string_view line = NextLine(rest);
        if (!SkipKeyword(line, "\"LINESTRING ("))
            continue;
        std::vector<point_t> points;
        for (std::string_view list = NextField(line, ')'); !list.empty();) {
            const std::string pair(NextField(list, ','));
            points.push_back({std::stof(pair), std::stof(pair.substr(pair.find(' ')))});
        }
        line.remove_prefix(line.rfind(',') + 1);
        SkipChar(line, '"');
        lines[*ParseUInt(line)] = points;
    }
    return lines;
}

TEST(GdalContours, TheConeHasTheSameLines) {
    const temp_folder_t folder;
    const std::string tile = folder.Write("N45E007.hgt", ConeTile());
    g_Map = LoadTestMap(tile);
    g_Map.header.Elevation = kMetres;
    ASSERT_TRUE(GenerateContours(
        g_Map.height_maps.front(),
        {.type_set = &g_GarminTypeSet, .interval = 100, .step = contour_step_t::kIntermediate, .levels = {0}}));

    const auto judged = GdalContours(tile);
    ASSERT_EQ(judged.size(), 4u);
    ASSERT_EQ(LiveObjects(g_Map).size(), 4u);
    for (const auto& [height, theirs] : judged) {
        const rgn_t& ours = ObjectLabelled(g_Map, Format("%d.00", height));
        EXPECT_EQ(ours.type_code, height % 200 ? 0x21 : 0x22);
        EXPECT_NEAR(PolylineLength(ours.elements[0].points), PolylineLength(theirs), 0.03) << height;
        for (const point_t point : ours.elements[0].points)
            ASSERT_TRUE(FindPointNear(theirs, point, 2e-5f, 1)) << height << ": " << point.x << ' ' << point.y;
    }
}

}  // namespace
