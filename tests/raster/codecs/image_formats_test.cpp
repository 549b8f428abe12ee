#include "raster/codecs/image_formats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/log.h"
#include "core/out_of_memory.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

// The samples' pictures, by the formulas of their README.
constexpr int kWidth = 101;
constexpr int kHeight = 61;
constexpr color_pixel_t kWhite{255, 255, 255, kOpaque};

color_pixel_t Marks(int x, int y) {
    const struct {
        int x, y;
        color_pixel_t color;
    } squares[] = {{10, 10, {0, 0, 255, kOpaque}},
                   {90, 10, {0, 255, 0, kOpaque}},
                   {90, 50, {255, 0, 0, kOpaque}},
                   {10, 50, {0, 255, 255, kOpaque}},
                   {40, 20, {255, 0, 255, kOpaque}}};
    for (const auto& square : squares) {
        if (std::abs(x - square.x) <= 4 && std::abs(y - square.y) <= 4)
            return square.color;
    }
    return (x + 2 * y) % 23 == 0 ? color_pixel_t{0, 0, 0, kOpaque} : kWhite;
}

color_pixel_t Marks565(int x, int y) {
    const color_pixel_t color = Marks(x, y);
    return {uint8_t(color.blue & 248), uint8_t(color.green & 252), uint8_t(color.red & 248), kOpaque};
}

color_pixel_t Lines(int x, int y) {
    const color_pixel_t color = Marks(x, y);
    return color.red || color.green || color.blue ? kWhite : color;
}

color_pixel_t Noise(int x, int y) {
    const auto channel = [=](int c) { return uint8_t((7 * x + 13 * y + 29 * c) * (x + 3 * y + c + 1) >> 2); };
    return {channel(2), channel(1), channel(0), kOpaque};
}

color_pixel_t GreyNoise(int x, int y) {
    static const std::string greys = ReadTestFile(SamplePath("raster/noise-grey.raw"));
    const auto grey = static_cast<uint8_t>(greys.at(y * kWidth + x));
    return {grey, grey, grey, kOpaque};
}

const struct {
    const char* name;
    color_pixel_t (*expected)(int, int);
} kSamples[] = {
    {"marks-24.bmp", Marks},     {"marks-8.bmp", Marks},          {"marks-4.bmp", Marks},
    {"marks-4-core.bmp", Marks}, {"marks-565-v5.bmp", Marks565},  {"lines-1.bmp", Lines},
    {"marks.gif", Marks},        {"marks-interlaced.gif", Marks}, {"noise-grey.gif", GreyNoise},
    {"marks-rgb.tif", Marks},    {"marks-pal4.tif", Marks},       {"marks-planar.tif", Marks},
    {"marks-cmyk.tif", Marks},   {"noise-lzw.tif", Noise},        {"noise-16-mm.tif", Noise},
};

std::string Sample(const std::string& name) {
    return ReadTestFile(SamplePath("raster/" + name));
}

// From a block of exactly this size, so that reading one byte too far is seen.
std::unique_ptr<CImageBuffer> Decode(std::string_view name, std::string_view bytes) {
    const std::vector<char> block(bytes.begin(), bytes.end());
    const std::string_view data(block.data(), block.size());
    ClearLog();
    const std::unique_ptr<CImageLoader> loader = FindImageLoader(data, name);
    return loader ? loader->Load(data, {}) : nullptr;
}

std::string LittleEndian(uint32_t value, size_t size = 4) {
    return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)}.substr(0, size);
}

std::string Patched(std::string bytes, size_t at, uint32_t value) {
    return bytes.replace(at, 4, LittleEndian(value));
}

// A TIFF file whose pixel bytes stand at offset 8, with one directory for each set of single SHORT tags.
using tags_t = std::map<uint16_t, uint16_t>;
std::string Tiff(std::string_view pixels, const std::vector<tags_t>& directories, bool looping = false) {
    const auto first = static_cast<uint32_t>(8 + pixels.size());
    std::string file = "II" + LittleEndian(42, 2) + LittleEndian(first) + std::string(pixels);
    for (const tags_t& own : directories) {
        tags_t tags = own;
        tags.insert({{256, 2}, {257, 2}, {258, 8}, {259, 1}, {262, 1}, {273, 8}, {279, pixels.size()}});
        file += LittleEndian(tags.size(), 2);
        for (const auto& [tag, value] : tags)
            file += LittleEndian(tag, 2) + LittleEndian(3, 2) + LittleEndian(1) + LittleEndian(value);
        file += LittleEndian(&own != &directories.back() ? file.size() + 4 : looping ? first : 0);
    }
    return file;
}

TEST(PictureDecoders, GiveThePixelsOfEverySample) {
    for (const auto& [name, expected] : kSamples) {
        const auto picture = LoadImageWithOwnDecoders(SamplePath(std::string("raster/") + name), {}).picture;
        ASSERT_TRUE(picture) << name;
        ASSERT_EQ(picture->Extent(), (pixel_rect_t{0, 0, kWidth, kHeight})) << name;
        EXPECT_EQ(picture->Is32Bit(), expected != GreyNoise) << name;
        int wrong = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            wrong += picture->ColorAt(i % kWidth, i / kWidth) != expected(i % kWidth, i / kWidth);
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST(PictureDecoders, RefuseWhatTheyCannotRead) {
    const std::string bmp = Sample("marks-24.bmp");
    const struct {
        const char* name;
        std::string bytes;
        const char* warning;
    } cases[] = {
        {"a.bmp", Sample("noise-rle8.bmp"), "RLE 8 not supported."},
        {"a.tif", Sample("marks-packbits.tif"), "Decompression 32773 is not yet implemented"},
        {"a.bmp", Patched(bmp, 14, 20), "Unknown Header type: 20"},
        {"a.bmp", Patched(bmp, 10, 1 << 30), ""},
        {"a.bmp", Patched(bmp, 18, 0), ""},
        {"a.bmp", Patched(Patched(bmp, 18, INT32_MAX), 22, INT32_MIN), ""},
        {"a.tif", Tiff("abcd", {{{274, 3}}}), "Can't rotate image"},
        {"a.tif", Tiff("abcd", {{{278, 1}}}), "Unknown image data position"},
        {"a.tif", Tiff("abcd", {{{278, 0}}}), ""},
        {"a.tif", Tiff("abcd", {{}}, true), ""},
        {"a.tif", Tiff("abcd", {{{256, 65535}, {257, 65535}, {259, 5}}}), ""},
        // A clear code, one byte, and the end code.
        {"a.tif", Tiff("\x80\x18\x60\x20", {{{259, 5}}}), ""},
    };
    for (const auto& row : cases) {
        EXPECT_FALSE(Decode(row.name, row.bytes)) << &row - cases;
        EXPECT_PRED2(Contains, GetLogText(), row.warning);
    }
    EXPECT_THROW(CImageBuffer(UINT32_MAX, UINT32_MAX, pixel_format_t::kColor), COutOfMemory);
}

TEST(PictureDecoders, SayThatMemoryRanOutForAScanTooLargeForTheAddressSpace) {
    if (sizeof(void*) > 4)
        GTEST_SKIP() << "a 64-bit address space holds the scan";
    const temp_folder_t folder;
    const std::string path = folder.Write("scan.bmp", "BM");
    // Three gigabytes, which take no room on the disk.
    std::filesystem::resize_file(path, uint64_t{3} << 30);
    ClearLog();
    EXPECT_FALSE(LoadImageWithOwnDecoders(path, {}).picture);
    EXPECT_PRED2(Contains, GetLogText(), "Not enough free memory.");
    EXPECT_PRED2(Contains, GetLogText(), "3072.000 MB requested");
    EXPECT_FALSE(Contains(GetLogText(), "Can't open file"));
}

TEST(PictureDecoders, TurnATopDownBitmapOver) {
    const auto picture = Decode("A.BMP", Patched(Sample("marks-24.bmp"), 22, -kHeight));
    EXPECT_EQ(picture->ColorAt(10, 50), Marks(10, 10));
}

TEST(PictureDecoders, PassOverTheThumbnailOfATiff) {
    const auto picture =
        Decode("a.tif", Tiff("\xBF\x7F\xFF\xFF", {{{255, 1}, {256, 10}, {258, 1}, {262, 0}}, {{254, 1}}}));
    ASSERT_EQ(picture->Width(), 10);
    EXPECT_EQ(picture->Row<grey_pixel_t>(0)[0].grey, 0);
    EXPECT_EQ(picture->Row<grey_pixel_t>(0)[8].grey, 255);
    EXPECT_EQ(picture->Row<grey_pixel_t>(1)[0].grey, 0);
}

TEST(PictureDecoders, FillALowInterlacedGifInOrderAndTheRestWithWhite) {
    // 1 x 4 pixels, with the greys 10 to 40. The data give the indexes 0, 1 and 2, for the rows 0, 2 and 1.
    constexpr char kGif[] =
        "GIF89a\1\0\4\0\x81\0\0\12\12\12\24\24\24\36\36\36\50\50\50,\0\0\0\0\1\0\4\0\x40\2\2\x44\x54\0;";
    const auto picture = Decode("a.gif", {kGif, sizeof kGif});
    ASSERT_TRUE(picture);
    int y = 0;
    for (const int grey : {10, 30, 20, 255})
        EXPECT_EQ(picture->ColorAt(0, y++).red, grey);
}

}  // namespace
