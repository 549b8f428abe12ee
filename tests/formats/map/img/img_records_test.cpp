// Records that mkgmap never writes, in a sub-map that is put together here byte by byte.
#include <gtest/gtest.h>

#include "formats/map/img/img_geometry.h"
#include "formats/map/img/img_labels.h"
#include "formats/map/img/img_writer.h"
#include "support/test_files.h"
#include "support/test_maps.h"

using namespace std::string_literals;

namespace {

std::string Le(uint64_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

// A header of 0xAA bytes, and the tables that its fields point to.
std::string Subfile(const std::string& type, std::initializer_list<std::pair<size_t, std::string>> tables) {
    std::string bytes = Le(0xAA, 2) + "GARMIN " + type;
    bytes.resize(0xAB);
    for (const auto& [field, table] : tables) {
        bytes.replace(field, 8, Le(bytes.size(), 4) + Le(table.size(), 4));
        bytes += table;
    }
    return bytes;
}

std::string Decoded(const std::string& data, bool six_bit, uint32_t offset = 0) {
    img_labels_t labels(data, six_bit, 0);
    labels.DecodeAll({});
    return std::string(labels.Find(offset));
}

std::string Packed(std::vector<uint32_t> symbols) {
    symbols.resize(symbols.size() / 4 * 4 + 4, 0x3F);
    std::string bytes;
    for (size_t i = 0; i < symbols.size(); i += 4) {
        const std::string group = Le(symbols[i] << 18 | symbols[i + 1] << 12 | symbols[i + 2] << 6 | symbols[i + 3], 3);
        bytes.append(group.rbegin(), group.rend());
    }
    return bytes;
}

}  // namespace

TEST(ImgRecords, LabelsDecodeInBothCodings) {
    EXPECT_EQ(Decoded(Packed({0x01, 0x1A, 0x00, 0x20, 0x29, 0x1D, 0x2F}), true), "AZ 09~[0x1d]~[0x2f]");
    EXPECT_EQ(Decoded(Packed({0x1C, 0x00, 0x1C, 0x02, 0x1C, 0x0F, 0x1C, 0x1A, 0x1C, 0x2F, 0x01}), true), "@'/:_A");
    EXPECT_EQ(Decoded(Packed({0x1B, 0x00, 0x1B, 0x1A, 0x1B, 0x21, 0x1B, 0x2C, 0x01}), true), "`z~[0x1b]1~[0x1b2c]A");
    EXPECT_EQ(Decoded(Packed({0x1C, 0x10, 0x01, 0x1C, 0x30, 0x01}), true), "A");
    EXPECT_PRED2(Contains, GetLogText(), "Unexpected symbol in label: 0x1C 0x10.");
    EXPECT_EQ(Decoded(Packed(std::vector<uint32_t>(200, 0x01)), true), std::string(128, 'A'));

    EXPECT_EQ(Decoded("\x01z\x1F\x07", false), "~[0x01]z~[0x1f]\x07");
    const std::string long_then_short = std::string(200, 'a') + "\0next"s;
    EXPECT_EQ(Decoded(long_then_short, false), std::string(122, 'a'));
    EXPECT_EQ(Decoded(long_then_short, false, 201), "next");
}

TEST(ImgRecords, ALineThatStartsBeyond180DegreesStaysInOnePiece) {
    // Fixed signs, west and north; then one step of 3 and 1 units of 2^15.
    const std::vector<point_t> points =
        DecodeImgPolyline({.bytes = "\x77", .shift = 15}, {-(1 << 23) + (1 << 15), 0}, 179);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[0].x, 180.703125f);
    EXPECT_FLOAT_EQ(points[1].x, 178.59375f);
    EXPECT_FLOAT_EQ(points[1].y, 0.703125f);
}

TEST(ImgRecords, AnExitHasItsHighwayAndFacilities) {
    std::string texts(1, '\0');
    const auto label = [&](const std::string& text, uint32_t flags = 0) {
        const auto offset = static_cast<uint32_t>(texts.size());
        texts += text + '\0';
        return Le(offset | flags, 3);
    };
    constexpr uint32_t kBit22 = 1 << 22, kBit23 = 1 << 23;
    const std::string country = label("Utopia\x1DUTO");
    const std::string region = Le(1, 2) + label("North");
    const std::string highways = Le(0, 6) + label("A1") + Le(1, 2) + '\0';
    const std::string copyright = label("\x1F 2007");
    // With overnight parking and facilities: highway 2, facilities from number 2 on.
    const std::string exit = label("Exit 7") + label("To the lake", kBit22 | kBit23) + "\x02\x02";
    const std::string facilities =
        Le(0, 5) + label("Fuel") + "\x41\x05" + Le(kBit23, 3) + "\xE2\x10" + label("Unused") + "\0\0"s;
    std::string lbl = Subfile("LBL", {{0x15, texts},
                                      {0x1F, country},
                                      {0x2D, region},
                                      {0x57, exit},
                                      {0x80, highways},
                                      {0x8E, facilities},
                                      {0x9C, '\0' + Le(1, 2)}});
    lbl[0x1E] = 9;
    const std::string subdivision = Le(0, 3) + '\x10' + Le(1 << 20, 3) + Le(1 << 21, 3) + Le(100, 2) + Le(100, 2);
    const img_subfile_t subfiles[] = {
        {"00000001.TRE",
         Subfile("TRE", {{0x21, "\x01\x12\0\0\0\x18\x01\0"s}, {0x29, subdivision + Le(0, 4)}, {0x31, copyright}})},
        {"00000001.RGN", Subfile("RGN", {{0x15, '\x21' + Le(kBit22 | kBit23, 3) + Le(0, 4) + '\x0F'}})},
        {"00000001.LBL", lbl},
    };
    CMemoryOutput output;
    ASSERT_TRUE(WriteImgContainer(output, "", subfiles));
    map_t map = LoadTestMap(temp_folder_t().Write("exit.img", output.Bytes()));

    EXPECT_EQ(map.header.Copyright, "\xA9 2007");
    EXPECT_EQ(map.header.TreSize, 100);
    const rgn_t& point = ObjectLabelled(map, "Exit 7");
    EXPECT_EQ(point.type_code, 0x210F);
    const rgn_extra_t& extra = point.ExtraOrDefault();
    EXPECT_EQ(extra.street_desc, "To the lake");
    EXPECT_EQ(extra.extra_text, "OvernightParking=1\r\nExit1=0x1,E,0x5,Fuel\r\nExit2=0x2,,0x10,\r\n");
    ASSERT_TRUE(extra.highway && !extra.highway->deleted);
    EXPECT_EQ(extra.highway->name, "A1");
    EXPECT_EQ(extra.highway->region->name, "North");
    EXPECT_EQ(extra.highway->region->country->abbreviation, "UTO");
}
