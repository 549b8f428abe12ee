// The samples of tests/data/alan.
#include "formats/map/alan/alan_loaders.h"

#include <gtest/gtest.h>

#include "core/byte_reader.h"
#include "core/options.h"
#include "core/types/type_set.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

// A line for each object: kind, type, label, city, phone, level, points.
std::string Describe(map_t& map) {
    std::string text;
    for (const rgn_t* object : LiveObjects(map)) {
        const rgn_extra_t& extra = object->ExtraOrDefault();
        const bool is_point = object->kind == kPoint;
        text += Format("%d %x|%s|%s|%s|%d", object->kind, object->type_code, object->label.CStr(),
                       extra.city ? extra.city->name.CStr() : "", extra.phone.CStr(),
                       is_point ? object->origins[0].level : object->elements[0].level);
        for (const point_t point : is_point ? std::vector{object->origins[0].point} : object->elements[0].points)
            text += Format(" %.4f,%.4f", point.y, point.x);
        text += '\n';
    }
    return text;
}

class AlanLoaders : public testing::Test {
protected:
    AlanLoaders() { g_OptionSnapToGrid = false; }

    map_t Load(std::string_view name, std::string_view bytes) { return LoadTestMap(folder_.Write(name, bytes)); }

    std::string crd_ = ReadTestFile(SamplePath("alan/town.crd"));
    std::string ard_ = ReadTestFile(SamplePath("alan/town.ard"));
    temp_folder_t folder_;
};

}  // namespace

TEST_F(AlanLoaders, ReadCrd) {
    map_t map = Load("town.crd", crd_);
    EXPECT_EQ(Describe(map),
              "0 9|Tank:Stop|M\xFCnden|555-12|0 50.5000,10.2500\n"
              "0 9||||0 50.0000,10.0000\n"
              "1 6|Ring: Ost|Bergen||0 50.0000,10.0000 49.7500,11.0000\n"
              "2 1|See|M\xFCnden||0 50.0000,10.0000 50.0000,10.5000 49.5000,10.0000\n"
              "0 109|Far|||1 49.0000,10.0000\n");
    EXPECT_EQ(map.type_set, &g_HoluxTypeSet);
    EXPECT_EQ(map.header.ID, "1234");
    EXPECT_EQ(map.header.Name, "Town");
    EXPECT_EQ(map.header.CodePage, 1252);
    EXPECT_EQ(map.levels, (map_levels_t{{24, 24}, {21, 21}, {18, 18}, {15, 15}}));
    EXPECT_EQ(map.cities.front().region->name, "Nord");
    EXPECT_EQ(map.cities.front().region->country->name, "49");
}

TEST_F(AlanLoaders, ReadArd) {
    const std::string shapes =
        "1 6|Weg|Bergen||0 -30.0000,-70.0000 -30.2500,-69.0000\n"
        "2 1|Teich|||0 -30.0000,-70.0000 -30.0000,-69.5000 -30.5000,-70.0000\n";
    map_t map = Load("town.ard", ard_);
    EXPECT_EQ(Describe(map), shapes + "0 9|Tank|M\xFCnden|123|0 -32.5000,-68.7500\n");

    constexpr size_t kMapRecord = 100;
    ard_[kMapRecord + byte_reader_t(ard_).At(kMapRecord + 44).U32() + 20] = 0;
    map = Load("no_columns.ard", ard_);
    EXPECT_EQ(Describe(map), shapes);

    ard_[kMapRecord + 43] = 9;
    EXPECT_EQ(Load("deep.ard", ard_).levels.back().bits, 1);
}

TEST_F(AlanLoaders, JoinTheSoundMapsOfAList) {
    map_t map = LoadSampleMap("alan/towns.lst");
    EXPECT_EQ(LiveObjects(map).size(), 10u);
    EXPECT_EQ(map.header.Name, "Town");
    EXPECT_FLOAT_EQ(map.bbox.x1, 21);
    EXPECT_EQ(std::ranges::count(map.cities, false, &city_t::deleted), 2);
    EXPECT_EQ(map.last_created->source_file->path, SamplePath("alan/towns.lst"));
}

TEST_F(AlanLoaders, RefuseOrNameDamage) {
    const auto patched = [&](size_t offset, std::string_view bytes) {
        return std::string(crd_).replace(offset, bytes.size(), bytes);
    };
    for (const std::string& refused : {patched(0, "\3"), patched(2, "\1"), patched(14, "\2"), patched(27, "\x10"),
                                       patched(28, "\3"), crd_.substr(0, 363)})
        EXPECT_FALSE(CCrdLoader().Probe(refused));

    const std::pair<std::string, const char*> cases[] = {
        {patched(9, "\x7F"), "Probably data in the file header are damaged."},
        {patched(13, "\1"), "Unexpected country code in header."},
        {patched(240 + 40, "\5"), "datum (#5)"},
        {patched(byte_reader_t(crd_).At(4).U32() + 3, "\x7F"), "String reference is out of file size."},
    };
    for (const auto& [bytes, warning] : cases) {
        EXPECT_EQ(Load("damaged.crd", bytes).CountCreated(), 5);
        EXPECT_PRED2(Contains, GetLogText(), warning);
    }
}

TEST_F(AlanLoaders, TablesThatOverlapCannotMultiplyTheObjects) {
    // Every cell, group and object of this tail refers to all of the tail again.
    const auto tail = static_cast<char>((crd_.size() + 255) / 256);
    crd_.resize(tail * 256 + 240);
    for (const size_t table : {44, 48, 52, 56, 60, 64, 76})
        crd_.replace(240 + table, 4, {0, tail, 0, 0});
    for (int i = 0; i < 1000; ++i)
        crd_.append("\0\0\0\0\0\0\1\0", 8);
    EXPECT_LT(Load("loop.crd", crd_).CountCreated(), 10000);
    EXPECT_PRED2(Contains, GetLogText(), "tables overlap");
}
