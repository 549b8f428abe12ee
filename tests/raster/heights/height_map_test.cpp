#include "raster/heights/height_map.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/attachment_actions.h"
#include "editing/undo.h"
#include "raster/heights/hgt_loader.h"
#include "raster/heights/relief.h"
#include "support/height_tiles.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

// Heights that fall in reading order, below the sea at the end, with a void in the north-west corner.
const std::string& SlopeTile() {
    static const std::string tile =
        TileBytes([](int row, int column) { return row + column ? 1000 - row : kTileVoid; });
    return tile;
}

TEST(HgtLoader, TakesTheTilesPlaceFromItsName) {
    const struct {
        const char* path;
        std::optional<rect_t> bounds;
    } cases[] = {{"C:\\S1\\n45e007.hgt", rect_t{7, 45, 8, 46}},
                 {"S12W077.hgt", rect_t{-77, -12, -76, -11}},
                 {"N45E7.hgt", rect_t{7, 45, 8, 46}},
                 {"N5E007.hgt", std::nullopt},
                 {"N45E99999.hgt", std::nullopt},
                 {"N", std::nullopt}};
    CHgtLoader loader;
    for (const auto& [path, bounds] : cases) {
        map_t map;
        ClearLog();
        ASSERT_EQ(loader.Load(SlopeTile(), path, map), bounds ? load_result_t::kLoaded : load_result_t::kFailed)
            << path;
        if (bounds)
            EXPECT_EQ(map.height_maps.front().bounds, *bounds) << path;
        else
            EXPECT_PRED2(Contains, GetLogText(), "to obtain base coords.");
    }
    EXPECT_FALSE(loader.Probe(SlopeTile().substr(1)));
}

TEST(HgtLoader, ATileJoinsTheMapAndIsSavedAsAnAttachment) {
    const temp_folder_t folder;
    g_Map = LoadTestMap(folder.Write("N45E007.hgt", SlopeTile()));
    height_map_t& heights = g_Map.height_maps.front();
    EXPECT_EQ(heights.grid->At(5, 0), -200);
    EXPECT_EQ(heights.grid->At(0, kTileSide - 1), kNoHeight);
    EXPECT_EQ(g_Map.height_range, (height_range_t{-200, 1000}));
    EXPECT_NEAR(g_Map.bbox.y1, 46 + 0.5 / 1200, 1e-5);
    const CImageBuffer& picture = *heights.rendering.pyramid.front();
    EXPECT_EQ(picture.ColorAt(0, 0), (color_pixel_t{255, 255, 255, kOpaque}));
    EXPECT_GT(picture.ColorAt(9, 0).red, picture.ColorAt(9, 0).blue + 200) << "north is up, and the top is red";
    EXPECT_PRED2(Contains, SaveToText(g_Map), ";@FILE,\"" + folder.Path("N45E007.hgt"));

    DetachAttachment(heights);
    UpdateHeightRange();
    EXPECT_TRUE(g_Map.height_range.IsEmpty());
    UndoLastAction();
    UpdateHeightRange();
    EXPECT_EQ(g_Map.height_range, (height_range_t{-200, 1000}));
}

TEST(Relief, ColoursRunFromMagentaToRed) {
    const height_grid_t grid{7, 1, {0, 40, 80, 120, 160, 199, 200}};
    const std::vector<float> shades = {1, 1, 1, 1, 0.5f, 1, 1.3f};
    const color_pixel_t expected[] = {{255, 0, 255}, {255, 0, 0}, {255, 255, 0},  {0, 255, 0},
                                      {0, 127, 127}, {0, 6, 255}, {255, 255, 255}};
    const auto picture = ColorizeHeights(grid, shades, {0, 199}, {});
    for (int x = 0; x < grid.width; ++x) {
        const color_pixel_t pixel = picture->ColorAt(x, 0);
        EXPECT_NEAR(pixel.blue, expected[x].blue, 1) << x;
        EXPECT_NEAR(pixel.green, expected[x].green, 1) << x;
        EXPECT_NEAR(pixel.red, expected[x].red, 1) << x;
    }
}

TEST(Relief, ShadesByTheSlope) {
    const auto shade = [](std::vector<float> samples) {
        std::vector<float> shades(6);
        ComputeHillShading({2, 3, samples}, 1, shades, {});
        return shades.front();
    };
    EXPECT_NEAR(shade({0, 0, 0, 0, 0, 0}), 0.908, 1e-3);
    EXPECT_GT(shade({0, 2000, 0, 2000, 0, 2000}), 0.95) << "facing west";
    EXPECT_LT(shade({2000, 0, 2000, 0, 0, 0}), 0.85) << "facing east";
    EXPECT_FLOAT_EQ(shade({9000, 0, 9000, 0, 9000, 0}), 1) << "a dark picture is brightened";
}

TEST(HeightMap, AnInterruptedRenderingKeepsTheOldPicture) {
    height_map_t heights;
    heights.grid = std::make_shared<height_grid_t>(height_grid_t{2, 2, {1, 2, 3, 4}});
    ASSERT_TRUE(heights.Render({1, 4}, 1, {}));
    const auto picture = heights.rendering.pyramid.front();
    g_TestHost.on_progress = [](int) { g_CancelFlag = true; };
    EXPECT_FALSE(heights.Render({0, 9}, 1, {}));
    EXPECT_EQ(heights.rendering.pyramid.front(), picture);
    EXPECT_EQ(heights.rendered_range, (height_range_t{1, 4}));
}

}  // namespace
