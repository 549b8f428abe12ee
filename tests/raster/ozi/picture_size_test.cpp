#include "raster/ozi/picture_size.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

using namespace std::string_view_literals;

TEST(ClaimedImageSize, IsRefusedWhenAbsurd) {
    const std::pair<std::string_view, const char*> cases[] = {
        // A thumbnail's frame inside another segment, a stray byte, padding, and a table before the real frame.
        {"\xFF\xD8\xFF\xE1\0\x0B\xFF\xC0\0\x07\x08\0\1\0\1x\xFF\xFF\xC4\0\2\xFF\xC2\0\x11\x08\xFD\xE8\x75\x30"sv,
         "30000x65000"},
        {"\xFF\xD8\xFF\xC0\0\x11\x08\x4E\x20\x4E\x20"sv, "too short for an image of 20000x20000"},
        {"\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\1\0\0\0\0\x20\0"sv, "65536x8192"},
        {"GIF89a\xFF\xFF\x30\x75"sv, "65535x30000"},
        {"BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0\x30\x75\0\0\xD0\x8A\xFF\xFF"sv, "30000x30000"},
    };
    for (const auto& [header, size] : cases) {
        ClearLog();
        EXPECT_FALSE(CheckClaimedImageSize(header)) << size;
        EXPECT_PRED2(Contains, GetLogText(), size);
    }
    for (const char* name : {"raster/marks.png", "raster/marks.gif", "raster/marks-packbits.tif", "raster/scan.map"})
        EXPECT_TRUE(CheckClaimedImageSize(ReadTestFile(SamplePath(name)))) << name;
}

}  // namespace
