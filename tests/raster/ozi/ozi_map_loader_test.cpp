#include "raster/ozi/ozi_map_loader.h"

#include <gtest/gtest.h>

#include "raster/warping/warping.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

constexpr color_pixel_t kRed{0, 0, 255, kOpaque};
constexpr color_pixel_t kGreen{0, 255, 0, kOpaque};
constexpr color_pixel_t kBlue{255, 0, 0, kOpaque};
constexpr color_pixel_t kYellow{0, 255, 255, kOpaque};
constexpr color_pixel_t kMagenta{255, 0, 255, kOpaque};

// The middle of the pixels of that colour.
point_t PositionOf(const image_t& image, color_pixel_t color) {
    const CImageBuffer& picture = *image.pyramid.front();
    rect_t box;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.ColorAt(x, y) == color) {
                box.ExtendByPoint({image.bounds.x0 + (x + 0.5f) * image.bounds.Width() / picture.Width(),
                                   image.bounds.y1 - (y + 0.5f) * image.bounds.Height() / picture.Height()});
            }
        }
    }
    return box.Center();
}

void ExpectMarksAt(const map_t& map, const std::vector<point_t>& positions) {
    ASSERT_EQ(map.images.size(), 1u);
    const color_pixel_t colors[] = {kRed, kGreen, kBlue, kYellow, kMagenta};
    for (size_t i = 0; i < positions.size(); ++i) {
        const point_t found = PositionOf(map.images.front(), colors[i]);
        EXPECT_LT(std::hypot(found.x - positions[i].x, found.y - positions[i].y), 0.001) << i;
    }
}

// scan.map, with each first text replaced by the second.
load_result_t LoadChanged(map_t& map, const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string text = ReadTestFile(SamplePath("raster/scan.map"));
    for (const auto& [from, to] : changes) {
        for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    ClearLog();
    return COziMapLoader().Load(text, SamplePath("raster/changed.map"), map);
}

TEST(OziMapLoader, PutsTheMarksAtTheirPositions) {
    ExpectMarksAt(LoadSampleMap("raster/scan.map"),
                  {{7.11f, 45.25f}, {7.19f, 45.25f}, {7.19f, 45.21f}, {7.11f, 45.21f}, {7.14f, 45.24f}});
    const map_t turned = LoadSampleMap("raster/scan-turned.map");
    ExpectMarksAt(turned,
                  {{7.114f, 45.258f}, {7.178f, 45.306f}, {7.202f, 45.274f}, {7.138f, 45.226f}, {7.144f, 45.268f}});
    EXPECT_EQ(turned.images.front().pyramid.front()->ColorAt(0, 0), (color_pixel_t{255, 255, 255, 0}));
    EXPECT_EQ(GetLogWarningCount(), 0u);
}

TEST(OziMapLoader, RightsAScanThatIsUpsideDown) {
    map_t map;
    ASSERT_EQ(LoadChanged(map, {{"LL,1", "LL, 3"}, {"LL,3", "LL, 1"}, {"LL,2", "LL, 4"}, {"LL,4", "LL, 2"}}),
              load_result_t::kLoaded);
    ExpectMarksAt(map, {{7.19f, 45.21f}, {7.11f, 45.21f}, {7.11f, 45.25f}});
}

TEST(OziMapLoader, SaysWhatIsAmiss) {
    using enum load_result_t;
    const struct {
        const char *from, *to;
        load_result_t result;
        const char* logged;
    } cases[] = {
        {"marks-8", "D:\\Scans\\marks-8", kLoaded, "Trying '"},
        {"WGS 84,WGS", "Moon,WGS", kLoaded, "unsupported datum is used: 'Moon'"},
        {"WGS 84,WGS", "European 1950,WGS", kLoaded, "Performing datum conversion"},
        {"MMPXY,4,0,60", "MMPXY,4,2,60", kLoaded, "corner #4 is 2.0, "},
        {"MMPXY,4", "MMPXY,5", kFailed, "Not enough corner points"},
        {"MMP", "Key", kFailed, "No corner points defined"},
        {"45.200000", "45.260000", kFailed, "Some points belong to a line."},
        {"Latitude/Longitude", "mercator", kFailed, "The projection 'mercator' is not supported."},
        {"marks-8", "missing", kFailed, "Can't open map image: missing.bmp."},
        {"marks-8", "noise-rle8", kFailed, "Failed to load image file"},
        {"marks-8.bmp", "make.sh", kFailed, "Failed to render image file"},
    };
    for (const auto& [from, to, result, logged] : cases) {
        map_t map;
        EXPECT_EQ(LoadChanged(map, {{from, to}}), result) << to;
        EXPECT_PRED2(Contains, GetLogText(), logged);
    }
}

TEST(OziMapLoader, StopsQuietlyWhileDecodingAndWhileWarping) {
    for (const int stop_at : {5, 50}) {
        g_TestHost.on_progress = [stop_at](int percent) { g_CancelFlag = g_CancelFlag || percent >= stop_at; };
        map_t map;
        EXPECT_EQ(LoadChanged(map, {}), load_result_t::kInterrupted);
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(GetLogWarningCount(), 0u);
        g_CancelFlag = false;
    }
}

// A sheet of one degree at 55 N, drawn by each projection's own formula on a sphere.
TEST(Warping, FollowsTheBendOfEachProjection) {
    constexpr double kRadians = 3.14159265358979 / 180;
    constexpr double kPixelsPerRadian = 200000;
    using plane_t = std::pair<double, double>;
    const struct {
        projection_t projection;
        plane_t (*project)(double east, double north);
    } cases[] = {
        {projection_t::kMercator,
         [](double x, double y) {
             return plane_t{x, std::asinh(std::tan(y))};
         }},
        {projection_t::kTransverseMercator,
         [](double x, double y) {
             return plane_t{std::atanh(std::sin(x) * std::cos(y)), std::atan(std::tan(y) / std::cos(x))};
         }},
    };
    for (const auto& [projection, project] : cases) {
        const auto pixel = [&, project = project](point_t position) {
            const auto [x, y] = project((position.x - 37.5) * kRadians, position.y * kRadians);
            return point_t{float(x * kPixelsPerRadian), float((1 - y) * kPixelsPerRadian)};
        };
        const corners_t corners{{{37, 56}, {38, 56}, {38, 55}, {37, 55}}};
        CAdaptWarping warping;
        ASSERT_TRUE(warping.Fit(projection,
                                {pixel(corners[0]), pixel(corners[1]), pixel(corners[2]), pixel(corners[3])}, corners));
        // Without the bend the middle is 18 and 4 pixels off.
        EXPECT_NEAR(warping.MapX(37.5, 55.5), pixel({37.5, 55.5}).x, 1);
        EXPECT_NEAR(warping.MapY(37.5, 55.5), pixel({37.5, 55.5}).y, 1);
    }
}

}  // namespace
