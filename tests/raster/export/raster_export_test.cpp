#include "raster/export/raster_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/paths.h"
#include "core/typed_file_names.h"
#include "shell/view/view_transform.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"
#include "support/test_pictures.h"

namespace {

constexpr char kTooLong[] =
    "The file name is too long: a whole path has at most 259 characters, and this one would have %zu.";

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

    // The names of the pictures and calibrations written, which are then removed.
    std::vector<std::string> TakeFiles() const {
        std::vector<std::string> names;
        for (const char* extension : {"bmp", "map"}) {
            for (const std::string& path : ListFiles(folder_.Path(), extension)) {
                names.emplace_back(PathFileName(path));
                RemoveFile(path);
            }
        }
        std::ranges::sort(names);
        return names;
    }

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

TEST_F(RasterExport, NamesBeyondTheLimitAreNeitherProposedNorWritten) {
    // So many letters make a whole path of 259 characters in the folder.
    const size_t room = kMaxPathLength - folder_.Path().size();
    std::vector<std::string> proposed;
    g_FillImageExport = [&](image_export_choices_t& choices) {
        proposed = {choices.image_path, choices.calibration_path};
        choices = {g_Map.bbox, folder_.Path("picture.bmp")};
    };
    g_FillOziExport = [&](ozi_export_choices_t& choices) {
        proposed.insert(proposed.end(), {choices.whole.bitmap_path, choices.whole.calibration_path});
        choices.whole = {g_Map.bbox, folder_.Path("scan.bmp"), folder_.Path("scan.map")};
    };
    for (const size_t letters : {room - 4, room - 3}) {
        const std::string stem = folder_.Path(std::string(letters, 'n'));
        SCOPED_TRACE(letters);
        proposed.clear();
        ASSERT_TRUE(CImageExport().Save(nullptr, stem + ".mp", g_Map));
        ASSERT_TRUE(COziMapExport().Save(nullptr, stem + ".mp", g_Map));
        const std::vector<std::string> expected =
            letters + 4 <= room ? std::vector{stem + ".bmp", stem + ".map", stem + ".bmp", stem + ".map"}
                                : std::vector<std::string>(4);
        EXPECT_EQ(proposed, expected);
    }

    // A name typed into the page is taken from the current folder, and its file written there.
    TakeFiles();
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    const std::string longest(room - 4, 'n');
    const struct {
        bool tiled;
        std::string calibration;
        std::vector<std::string> written;
        size_t too_long;
    } cases[] = {
        {false, "relative.map", {"relative.bmp", "relative.map"}, 0},
        {false, longest + ".map", {longest + ".bmp", longest + ".map"}, 0},
        {false, longest + "n.map", {}, kMaxPathLength + 1},
        {true, "tile.map", {"tile_0_0.bmp", "tile_0_0.map"}, 0},
        // The tiles' names are longer than the one typed.
        {true, longest + ".map", {}, kMaxPathLength + 4},
    };
    for (const auto& [tiled, calibration, written, too_long] : cases) {
        SCOPED_TRACE(calibration.size());
        g_FillOziExport = [&](ozi_export_choices_t& choices) {
            choices = {{g_Map.bbox, WithExtension(calibration, "bmp"), calibration}, tiled};
        };
        g_TestHost.boxes.clear();
        EXPECT_EQ(COziMapExport().Save(nullptr, folder_.Path("town.mp"), g_Map), written.size() > 0);
        EXPECT_EQ(g_TestHost.boxes, too_long ? std::vector{Format(kTooLong, too_long)} : std::vector<std::string>{});
        if (!written.empty()) {
            EXPECT_PRED2(Contains, ReadTestFile(folder_.Path(written[1])), "\r\n" + folder_.Path(written[0]) + "\r\n");
        }
        EXPECT_EQ(TakeFiles(), written);
    }
    for (const std::string& calibration : {longest + "n.map", std::string("picture.map")}) {
        g_FillImageExport = [&](image_export_choices_t& choices) {
            choices = {g_Map.bbox, "picture.bmp", calibration, true};
        };
        EXPECT_EQ(CImageExport().Save(nullptr, folder_.Path("town.mp"), g_Map), calibration == "picture.map");
    }
    EXPECT_EQ(TakeFiles(), (std::vector<std::string>{"picture.bmp", "picture.map"}));
    std::filesystem::current_path(current);
}

}  // namespace
