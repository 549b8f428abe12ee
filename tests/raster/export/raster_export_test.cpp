#include "raster/export/raster_export.h"

#include <gtest/gtest.h>

#include "shell/view/view_transform.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"
#include "support/test_pictures.h"

namespace {

class RasterExport : public testing::Test {
protected:
    // The map covers 1000 x 500 pixels.
    void SetUp() override {
        g_Map.bbox = {-0.5, 0, 0.5, 0.5};
        g_ViewOffset = {};
        g_PixelsPerDegree = {1000, 1000};
        g_FillOziExport = [](ozi_export_choices_t& choices) { choices.whole.area = g_Map.bbox; };
        g_FillImageExport = [](image_export_choices_t& choices) {
            choices.area = g_Map.bbox;
            choices.write_calibration = true;
        };
    }

    bool Export(CMapSaver&& saver) { return saver.Save(nullptr, folder_.Path("town.mp"), g_Map); }
    bool Exists(const char* name) const { return FileExists(folder_.Path(name)); }

    temp_folder_t folder_;
};

TEST_F(RasterExport, TheTwoCalibrationsCountThePixelsInTheirOwnWays) {
    ASSERT_TRUE(Export(CImageExport()));
    const std::string text = ReadTestFile(folder_.Path("town.map"));
    EXPECT_EQ(std::ranges::count(text, '\n'), 55);
    EXPECT_PRED2(Contains, text, "Point01,xy,    0,    0,in, deg,  0,  30.000,N,  0,  30.000,W, grid,");
    EXPECT_PRED2(Contains, text, "Point02,xy, 1000,  500,in, deg,  0,  0.000,S,  0,  30.000,E, grid,");
    EXPECT_PRED2(Contains, text, "Height,1000,500\r\n");

    ASSERT_TRUE(Export(COziMapExport()));
    EXPECT_EQ(g_TestHost.boxes.size(), 2u);
    const map_t reopened = LoadTestMap(folder_.Path("town.map"));
    const image_t& scan = reopened.images.front();
    EXPECT_EQ(scan.pyramid[0]->Extent(), (pixel_rect_t{0, 0, 1001, 501}));
    EXPECT_EQ(scan.pyramid[0]->ColorAt(1000, 500), RenderedColor(1000, 500));
    EXPECT_NEAR(scan.bounds.x1, 0.5005, 1e-5);
}

TEST_F(RasterExport, BandsJoinWithAShortOneAtTheTop) {
    g_PixelsPerDegree = {1000, 8402};
    ASSERT_TRUE(Export(CImageExport()));
    const auto picture = LoadImageWithOwnDecoders(folder_.Path("town.bmp"), {}).picture;
    ASSERT_EQ(picture->Height(), 4201);
    for (int y = 0; y < picture->Height(); ++y)
        ASSERT_EQ(picture->ColorAt(7, y), RenderedColor(7, y)) << y;
}

TEST_F(RasterExport, TilesOffTheMapAreSkippedAndOneQuestionCoversAll) {
    g_FillOziExport = [](ozi_export_choices_t& choices) {
        choices = {{{-0.7f, 0, 0.5, 0.5}, "", choices.whole.calibration_path}, true, 12, 2};
    };
    ASSERT_TRUE(Export(COziMapExport()));
    EXPECT_FALSE(Exists("town_00_00.bmp") || Exists("town.map"));
    EXPECT_PRED2(Contains, ReadTestFile(folder_.Path("town_11_01.map")), "MMPLL,1, 0.400000, 0.250000");

    g_TestHost.answer_yes = false;
    EXPECT_FALSE(Export(COziMapExport()));
    EXPECT_EQ(g_TestHost.boxes.size(), 1u);
}

TEST_F(RasterExport, NoCalibrationIsWrittenWithoutItsPicture) {
    g_FillOziExport = [&](ozi_export_choices_t& choices) {
        choices.whole.area = g_Map.bbox;
        choices.whole.bitmap_path = folder_.Path("missing/town.bmp");
    };
    EXPECT_FALSE(Export(COziMapExport()));
    g_PixelsPerDegree = {5e6f, 10};
    EXPECT_FALSE(Export(CImageExport()));
    g_FillOziExport = [](ozi_export_choices_t& choices) { choices.whole.area = {5, 5, 6, 6}; };
    EXPECT_FALSE(Export(COziMapExport()));

    EXPECT_EQ(g_TestHost.boxes,
              (std::vector<std::string>{"Can't create bitmap file!", "The export area width (in pixels) is too huge.",
                                        "The export area contains no part of the map."}));
    EXPECT_FALSE(Exists("town.map") || Exists("town.bmp"));
}

}  // namespace
