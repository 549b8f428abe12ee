// The maps that mkgmap has compiled, against tests/data/map/README.md.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/byte_reader.h"
#include "core/document.h"
#include "core/options.h"
#include "editing/document/load_request.h"
#include "editing/document/save_document.h"
#include "formats/map/file_types.h"
#include "formats/map/img/img_writer.h"
#include "formats/map/load_map_file.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

std::string Sample(const std::string& name) {
    return ReadTestFile(SamplePath("map/" + name));
}

map_t LoadBytes(std::string_view bytes, std::string_view name = "map.img") {
    return LoadTestMap(temp_folder_t().Write(name, bytes));
}

load_result_t ResultOf(std::string_view bytes) {
    ClearLog();
    map_t map;
    return LoadMapFile(temp_folder_t().Write("map.img", bytes), map).result;
}

// "bits: points/polylines/polygons" of each level.
std::string Counts(map_t& map) {
    std::vector<std::array<int, kKindCount>> counts(map.levels.size());
    for (const rgn_t* object : LiveObjects(map))
        ++counts.at(object->kind == kPoint ? object->origins[0].level : object->elements[0].level)[object->kind];
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i)
        text += Format("%d: %d/%d/%d ", map.levels[i].bits, counts[i][0], counts[i][1], counts[i][2]);
    return text;
}

// Objects are stored from the coarsest level down.
const rgn_t& OnFinestLevel(map_t& map, std::string_view label) {
    const rgn_t* last = &ObjectLabelled(map, label);
    for (const rgn_t* object : LiveObjects(map))
        last = object->label == label ? object : last;
    return *last;
}

std::string Address(const rgn_t& point) {
    const rgn_extra_t& extra = point.ExtraOrDefault();
    return Format("%s|%s|%s|%s|%s", extra.house_number.CStr(), extra.street_desc.CStr(),
                  extra.city ? extra.city->name.CStr() : "", extra.zip ? extra.zip->name.CStr() : "",
                  extra.phone.CStr());
}

// Of a container with blocks of 512 bytes.
std::vector<img_subfile_t> Unpack(const std::string& image) {
    std::vector<img_subfile_t> subfiles;
    const byte_reader_t in(image);
    for (size_t at = 0x600; at < in.At(0x40C).U32(); at += 512) {
        if (image[at] == 1 && image[at + 17] == 0) {
            subfiles.push_back({image.substr(at + 1, 8) + "." + image.substr(at + 9, 3),
                                image.substr(512 * in.At(at + 32).U16(), in.At(at + 12).U32())});
        }
    }
    return subfiles;
}

std::string Pack(const std::vector<img_subfile_t>& subfiles, std::string_view description = "Town") {
    CMemoryOutput output;
    EXPECT_TRUE(WriteImgContainer(output, description, subfiles));
    return output.Bytes();
}

std::string Patched(std::string image, size_t offset, std::string_view bytes) {
    return image.replace(offset, bytes.size(), bytes);
}

}  // namespace

TEST(ImgSamples, TownHasItsLevelsLabelsAndAddresses) {
    map_t map = LoadSampleMap("map/70000001.img");
    EXPECT_EQ(Counts(map), "24: 5/4/4 22: 3/2/3 20: 1/1/2 18: 0/0/0 ");
    EXPECT_EQ(map.header.ID, "70000001");
    EXPECT_EQ(map.header.Name, "Town");
    EXPECT_EQ(map.header.CodePage, 1251);
    EXPECT_FALSE(map.header.Transparent);
    EXPECT_EQ(map.header.Copyright, "Sample maps|Made-up sample data");

    const struct {
        const char* label;
        int type;
        size_t vertices;
    } objects[] = {{"Кафе Берёзка", 0x2A0E, 0}, {"Аптека", 0x2E05, 0},       {"Гора Лысая", 0x6616, 0},
                   {"Заречье", 0x0B00, 0},      {"Ёлкино", 0x0D00, 0},       {"Главная улица", 0x04, 5},
                   {"Садовая улица", 0x06, 4},  {"Тихий переулок", 0x06, 3}, {"Ручей", 0x18, 40},
                   {"Тёмный лес", 0x50, 12},    {"Озеро Круглое", 0x3C, 8}};
    for (const auto& [label, type, vertices] : objects) {
        const rgn_t& object = OnFinestLevel(map, label);
        EXPECT_EQ(object.type_code, type) << label;
        EXPECT_EQ(object.elements.empty() ? 0 : object.elements[0].points.size(), vertices) << label;
        EXPECT_EQ(object.HasFlag(kRgnDirIndicator), object.label == "Тихий переулок") << label;
    }
    const rgn_t& cafe = OnFinestLevel(map, "Кафе Берёзка");
    EXPECT_NEAR(cafe.origins[0].point.y, 55.7412, 2e-5);
    EXPECT_NEAR(cafe.origins[0].point.x, 37.6123, 2e-5);
    EXPECT_EQ(Address(cafe), "12|Главная улица|||495-1234567");
    EXPECT_EQ(Address(OnFinestLevel(map, "Аптека")), "135|Садовая улица|||");

    const rgn_t& village = OnFinestLevel(map, "Ёлкино");
    ASSERT_TRUE(village.HasFlag(kRgnCity));
    EXPECT_EQ(village.extra->city->name, "Ёлкино");
    EXPECT_EQ(village.extra->city->region->country->abbreviation, "ABC");
    EXPECT_EQ(map.regions.size(), 1u);
}

TEST(ImgSamples, ShopsHaveEveryFormOfAnAddress) {
    map_t map = LoadSampleMap("map/70000002.img");
    EXPECT_EQ(Counts(map), "24: 6/1/1 21: 1/1/1 18: 0/0/0 ");
    const char* addresses[] = {"1234|High Street|Weststadt||1234567", "|Low Street|||7654321",
                               "7A|Side Street|Weststadt|54321|555-12", "5||||", "12-3||||12"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Address(OnFinestLevel(map, Format("Caf\xE9 %d", i))), addresses[i]);
    const region_t& region = *OnFinestLevel(map, "Caf\xE9 0").extra->city->region;
    EXPECT_EQ(region.name, "Nordland");
    EXPECT_EQ(region.country->name, "Utopia");
}

TEST(ImgSamples, GridHasEverySixBitLabelInTheSouthWest) {
    map_t map = LoadSampleMap("map/70000003.img");
    EXPECT_EQ(Counts(map), "24: 400/400/400 22: 100/100/100 20: 20/20/20 18: 0/0/0 ");
    EXPECT_TRUE(map.header.Transparent);
    std::set<std::string> labels;
    for (const rgn_t* object : LiveObjects(map))
        labels.emplace(object->label);
    for (int n = 0; n < 400; ++n)
        EXPECT_EQ(
            labels.erase(Format("P%d", n)) + labels.erase(Format("LINE %d", n)) + labels.erase(Format("AREA-%d", n)),
            3u);
    EXPECT_TRUE(labels.empty());
    EXPECT_NEAR(OnFinestLevel(map, "P43").origins[0].point.y, -33.4, 2e-5);
    EXPECT_NEAR(OnFinestLevel(map, "P43").origins[0].point.x, -70.35, 2e-5);
}

TEST(ImgSamples, SubmapsAreJoined) {
    map_t map = LoadSampleMap("map/both.img");
    EXPECT_EQ(Counts(map), "24: 406/401/401 22: 100/100/100 21: 1/1/1 20: 20/20/20 18: 0/0/0 ");
    EXPECT_EQ(map.header.ID, "70000002");
    EXPECT_EQ(map.header.Name, "Both");
    EXPECT_FALSE(map.header.Transparent);
    EXPECT_PRED2(Contains, GetLogText(), "Sub-map MAKEGMAP is not complete.");
}

TEST(ImgSamples, OtherWrappingsHoldTheSameMap) {
    const std::string image = Sample("70000001.img");
    map_t original = LoadBytes(image);
    std::string masked = image;
    for (char& byte : masked)
        byte ^= '\x96';
    map_t copies[] = {LoadBytes(masked), LoadBytes(std::string(60, 'x') + masked, "map.rgn"),
                      LoadBytes(Pack(Unpack(image))), LoadBytes(Patched(Pack(Unpack(image)), 0x40C, {"\0\0\0\0", 4}))};
    for (map_t& copy : copies)
        EXPECT_EQ(SaveToText(copy), SaveToText(original));
    EXPECT_PRED2(Contains, GetLogText(), "* XOR:    \t150");
    EXPECT_PRED2(Contains, GetLogText(), "No data offset field.");
}

TEST(ImgSamples, DamageIsNamed) {
    const std::string image = Sample("70000001.img");
    const auto header = [&](const char* type) { return image.find(std::string("GARMIN ") + type) - 2; };
    const size_t levels = header("TRE") + byte_reader_t(image).At(header("TRE") + 0x21).U32();
    const struct {
        std::string bytes;
        const char* warning;
        load_result_t result = load_result_t::kFailed;
    } cases[] = {
        {image.substr(0, 511), "Unknown file type."},
        {image.substr(0, 1039), "incorrect data offset field."},
        {Patched(image, 0x61, "\x09\x27"), "does not contain any map data."},
        {Patched(image, header("TRE") + 2, "x"), "TRE header is not found."},
        {Patched(image, header("LBL") + 2, "x"), "LBL header is not found."},
        {Patched(image, header("RGN") + 2, "x"), "RGN header is not found."},
        {Patched(image, header("LBL") + 0x1E, "\x07"), "7-bit text coding is not supported."},
        {Patched(image, levels + 1, "\x19"), "Unexpected data in TRE header."},
        {Patched(image, levels + 14, {"\0", 1}), "Unexpected data in TRE header."},
        {Patched(image, header("TRE") + 0x0D, "\x05"), "format of TRE header: 5", load_result_t::kLoaded},
        {Patched(image, 0x60C, "\xFF\xFF\xFF\xFF"), "refers to data out of file end.", load_result_t::kLoaded},
    };
    for (const auto& [bytes, warning, result] : cases) {
        EXPECT_EQ(ResultOf(bytes), result) << warning;
        EXPECT_PRED2(Contains, GetLogText(), warning);
    }

    map_t roadless = LoadBytes(Patched(image, header("NET") + 2, "x"));
    EXPECT_PRED2(Contains, GetLogText(), "NET header is not found.");
    EXPECT_EQ(Counts(roadless), "24: 5/4/4 22: 3/2/3 20: 1/1/2 18: 0/0/0 ");
    for (const rgn_t& line : roadless.objects[kPolyline])
        EXPECT_TRUE(line.label == "Ручей" || line.label.IsEmpty()) << line.label.CStr();
}

TEST(ImgSamples, ADamagedSubmapCostsOnlyItselfButCancellingEndsAll) {
    std::vector<img_subfile_t> subfiles = {{"99999999.TRE", "x"}, {"99999999.RGN", "x"}, {"99999999.LBL", "x"}};
    std::ranges::copy(Unpack(Sample("70000002.img")), std::back_inserter(subfiles));
    map_t map = LoadBytes(Pack(subfiles));
    EXPECT_EQ(map.header.ID, "70000002");
    EXPECT_EQ(Counts(map), "24: 6/1/1 21: 1/1/1 18: 0/0/0 ");

    g_TestHost.on_progress = [](int percent) { g_CancelFlag = percent > 10; };
    EXPECT_EQ(ResultOf(Pack(subfiles)), load_result_t::kInterrupted);
    g_CancelFlag = false;
}

TEST(ImgSamples, AFailedAddLeavesTheDocumentUntouched) {
    ASSERT_TRUE(load_request_t({SamplePath("map/town.mp")}, true).Run());
    const std::string before = SaveToText(g_Map);
    // The levels and the address items of this one are read before its objects turn out to be missing.
    const std::string image = Sample("70000002.img");
    const std::string damaged = Patched(image, image.find("GARMIN RGN"), "x");
    const temp_folder_t folder;
    for (const std::string& path :
         {folder.Write("a.img", damaged), folder.Write("a.rgn", std::string(60, 'x') + damaged),
          folder.Write("a.tdb", Sample("samples.tdb").substr(0, 10)),
          folder.Write("a.crd", ReadTestFile(SamplePath("alan/town.crd")).substr(0, 100))}) {
        EXPECT_FALSE(load_request_t({path}, false).Run()) << path;
        EXPECT_EQ(SaveToText(g_Map), before) << path;
        EXPECT_FALSE(g_MapModified);
    }
}

TEST(ImgSamples, SavingAsImgPointsToTheExport) {
    ASSERT_TRUE(load_request_t({SamplePath("map/town.mp")}, true).Run());
    const temp_folder_t folder;
    const std::string path = folder.Write("town.img", "old");
    EXPECT_FALSE(SaveDocument(*FindSaverById("garmin-img"), path));
    EXPECT_PRED2(Contains, g_TestHost.boxes.at(0), "File | Export | Garmin IMG");
    EXPECT_EQ(ReadTestFile(path), "old");
}

TEST(ImgSamples, TheIndexShowsItsTiles) {
    map_t map = LoadSampleMap("map/samples.tdb");
    EXPECT_TRUE(map.no_header);
    EXPECT_EQ(map.objects[kPolyline].size(), 3u);
    EXPECT_EQ(map.objects[kPolyline].front().elements[0].points.size(), 5u);
    const rgn_t& tile = ObjectLabelled(map, "70000003.img");
    EXPECT_EQ(tile.comment, "Grid (70000003)");
    EXPECT_EQ(tile.type_code, 0x4A);
    EXPECT_NEAR(tile.bbox.y1, -32.509983, 1e-5);
    EXPECT_NEAR(tile.bbox.x1, -69.518995, 1e-5);
    EXPECT_NEAR(tile.bbox.y0, -33.500018, 1e-5);
    EXPECT_NEAR(tile.bbox.x0, -70.500019, 1e-5);
    for (const char* line :
         {"id:  \t 458753", "ver: \t 4.07", "name:\t Samples", "version:\t 1.00", "* Copyright #", "* Trademark #"})
        EXPECT_PRED2(Contains, GetLogText(), line);

    const std::string index = Sample("samples.tdb");
    EXPECT_EQ(LoadBytes(index.substr(0, tile.source_start + 30), "cut.tdb").objects[kPolygon].size(), 2u);
    map_t pacific =
        LoadBytes(Patched(index, tile.source_start + 15, {"\0\0\0\x81\0\0\0\xE0\0\0\0\x7F", 12}), "pacific.tdb");
    EXPECT_FLOAT_EQ(ObjectLabelled(pacific, "70000003.img").bbox.x1, 181.40625f);
}

TEST(ImgWriter, LaysOutHeaderFatAndBlocks) {
    const std::string image =
        Pack({{"00000001.TRE", std::string(1000, 'a')}, {"00000001.NET", ""}}, "Twenty-five characters ok");
    const byte_reader_t in(image);
    EXPECT_EQ(image.size(), 3072u);
    EXPECT_EQ(std::accumulate(image.begin(), image.end(), 0) % 256, 0);
    using namespace std::string_view_literals;
    const std::pair<size_t, std::string_view> fields[] = {
        {0x0A, "\3\7"},
        {0x10, "DSKIMG\0\2\4\0\x10\0\x20\0"sv},
        {0x39,
         "\xD7\7\3\5\x0C\0\0\2GARMIN\0\0Twenty-five characte\x10\0\4\0\x09\0\0\x08rs ok                         \0"sv},
        {0x1BE, "\0\0\1\0\0\x10\4\x1F\0\0\0\0\0\x08\0\0"sv},
        {0x1FE, "\x55\xAA"},
        {0x400, "\1           \0\x08\0\0\3\0"sv},
        {0x420, "\0\0\1\0\2\0\3\0\xFF\xFF"sv},
        {0x600, "\00100000001TRE\xE8\3\0\0\0\0"sv},
        {0x620, "\4\0\5\0\xFF\xFF"sv},
    };
    for (const auto& [offset, bytes] : fields)
        EXPECT_EQ(in.At(offset).Bytes(bytes.size()), bytes) << offset;

    const std::string large = Pack({{"00000001.RGN", std::string(240 * 512 + 1, 'a')}});
    EXPECT_EQ(large.substr(0x800, 18), "\00100000001RGN\0\0\0\0\0\1"sv);
    EXPECT_EQ(large.substr(0x820, 4), "\xF5\0\xFF\xFF"sv);
}

TEST(ImgWriter, ReportsWhatItCannotWrite) {
    std::vector<img_subfile_t> subfiles(237, {"00000001.RGN", "a"});
    CLimitedOutput full_disk(Pack(subfiles).size() - 1);
    EXPECT_FALSE(WriteImgContainer(full_disk, "", subfiles));

    subfiles.push_back(subfiles.front());
    CMemoryOutput output;
    EXPECT_FALSE(WriteImgContainer(output, "", subfiles));
    EXPECT_EQ(output.Bytes(), "");
}
