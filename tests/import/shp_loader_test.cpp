// Shape files written by GDAL, sound and damaged: see tests/data/import/README.md.
#include <gtest/gtest.h>

#include <cmath>

#include "core/document.h"
#include "import/shp/shp_import.h"
#include "platform/settings.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

map_t Import(const std::string& name) {
    g_Map.levels = {{24, 24}, {23, 23}, {22, 22}};
    g_Map.zooms = {0, 1, 2};
    return LoadSampleMap("import/" + name + ".shp");
}

TEST(ShpLoader, HolesSurviveSavingOnEveryLevel) {
    WriteSettingInt("ShpImport_Zone", 37);
    for (const char* name : {"wgs84/areas", "wgs84/areas_z", "wgs84/areas_patch", "utm37n/areas"}) {
        map_t imported = Import(name);
        map_t reopened = MapFromText(SaveToText(imported));
        std::string rings;
        for (const rgn_element_t& ring : ObjectLabelled(reopened, "Ближний лес").elements)
            rings += Format("%d%c%zu ", ring.level, ring.hole ? '-' : '+', ring.points.size());
        EXPECT_EQ(rings, "0+4 0-3 0+3 1+4 1-3 1+3 ") << name;
    }
}

TEST(ShpLoader, DeletedRecordHidesItsShape) {
    map_t map = Import("wgs84/points_deleted");
    EXPECT_EQ(LiveObjects(map).size(), 3u);
    EXPECT_NEAR(ObjectLabelled(map, "Чайная").origins[0].point.x, 37.6, 2.5e-5);
    EXPECT_NEAR(ObjectLabelled(map, "Old Mill").origins[0].point.x, 37.645, 2.5e-5);
}

TEST(ShpLoader, EveryPointOfAMultipointGetsTheAttributes) {
    map_t map = Import("wgs84/wells");
    ASSERT_EQ(LiveObjects(map).size(), 3u);
    for (const rgn_t* well : LiveObjects(map))
        EXPECT_EQ(well->comment, "Питьевая вода");
}

TEST(ShpLoader, DamagedShapesAreReportedAndPassedOver) {
    const struct {
        size_t offset;  // In the first record.
        const char* warning;
        size_t objects;
    } cases[] = {{104, "beyond the end", 0},
                 {108, "not equal to type", 2},
                 {144, "invalid counts", 2},
                 {148, "invalid counts", 2},
                 {152, "invalid counts", 2}};
    const temp_folder_t folder;
    folder.Write("roads.dbf", ReadTestFile(SamplePath("import/wgs84/roads.dbf")));
    for (const auto& [offset, warning, objects] : cases) {
        ClearLog();
        std::string bytes = ReadTestFile(SamplePath("import/wgs84/roads.shp"));
        map_t map = LoadTestMap(folder.Write("roads.shp", bytes.replace(offset, 4, "\xFF\xFF\xFF\xFC")));
        EXPECT_PRED2(Contains, GetLogText(), warning);
        EXPECT_EQ(LiveObjects(map).size(), objects) << offset;
    }
}

TEST(ShpLoader, PointsOffTheEarthAreDroppedWhereTheyLie) {
    const auto with_value = [](std::string bytes, size_t offset, double value) {
        return bytes.replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    };
    const temp_folder_t folder;
    for (const char* name : {"roads", "points"})
        folder.Write(Format("%s.dbf", name), ReadTestFile(SamplePath(Format("import/wgs84/%s.dbf", name))));
    // The X of the second point of the first road, the Y of the first point of the second.
    std::string roads = ReadTestFile(SamplePath("import/wgs84/roads.shp"));
    roads = with_value(with_value(roads, 172, std::nan("")), 272, 1e300);
    ClearLog();
    map_t map = LoadTestMap(folder.Write("roads.shp", roads));
    const std::vector<rgn_t*> lines = LiveObjects(map);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0]->elements[0].points.size(), 2u);
    EXPECT_NEAR(lines[0]->elements[0].points[1].x, 37.625, 2.5e-5);
    EXPECT_EQ(lines[1]->elements[0].points.size(), 1u);
    EXPECT_EQ(lines[1]->elements[1].points.size(), 3u);
    for (const rgn_t* line : {lines[0], lines[1]})
        EXPECT_PRED2(Contains, GetLogText(), Format("(offset %Xh): Point (", line->source_start));

    // The third of four.
    ClearLog();
    map = LoadTestMap(
        folder.Write("points.shp", with_value(ReadTestFile(SamplePath("import/wgs84/points.shp")), 176, -90.5)));
    EXPECT_EQ(LiveObjects(map).size(), 3u);
    EXPECT_PRED2(Contains, GetLogText(), "(offset 9Ch): Point (37.6, -90.5) is not on the earth. It will be ignored.");
    EXPECT_PRED2(Contains, GetLogText(), "(offset 9Ch): Object does not contain any point.");
}

TEST(DbfFile, DamagedHeadersAreRefusedOrReadWithinBounds) {
    const std::string sound = ReadTestFile(SamplePath("import/wgs84/points.dbf"));
    const temp_folder_t folder;
    EXPECT_FALSE(CDbfFile(folder.Write("short.dbf", sound.substr(0, 100))).IsOpen());
    EXPECT_FALSE(CDbfFile(folder.Write("narrow.dbf", std::string(sound).replace(10, 2, "\x05\0", 2))).IsOpen());
    for (size_t at = 8; at < 64; ++at) {
        const CDbfFile table(folder.Write("damaged.dbf", std::string(sound).replace(at, 1, "\xFF")));
        for (int field = 0; table.IsOpen() && field < table.GetFieldCount(); ++field)
            EXPECT_EQ(table.GetFieldText(table.GetRecordCount() - 1, field).find('\0'), std::string_view::npos);
    }
}

TEST(DbfFile, TableLargerThanItsWindowIsReadInAnyOrder) {
    constexpr uint32_t kRecords = 100000;
    constexpr size_t kWidth = 200;
    std::string bytes(65, '\0');
    bytes[8] = static_cast<char>(bytes.size());
    bytes[10] = static_cast<char>(kWidth + 1);
    bytes[32] = 'N';
    bytes[48] = static_cast<char>(kWidth);
    const auto text_of = [](uint32_t record) { return Format("%0200u", record); };
    for (uint32_t record = 0; record < kRecords; ++record)
        bytes += ' ' + text_of(record);
    const temp_folder_t folder;
    const CDbfFile table(folder.Write("large.dbf", bytes));
    ASSERT_EQ(table.GetRecordCount(), kRecords);
    for (uint32_t record = 0; record < kRecords; ++record)
        ASSERT_EQ(table.GetFieldText(record, 0), text_of(record));
    EXPECT_EQ(table.GetFieldText(1, 0), text_of(1));
}

TEST(ImportCoords, OnlyGaussKrugerRemembersItsOffsets) {
    RememberCoordChoice({.system = csGaussKruger, .false_origin = {7500000, 10}});
    RememberCoordChoice({.system = csSK42, .false_origin = {}});
    EXPECT_EQ(RecallCoordChoice({7400000, 6e6, 7500000, 6e6}).system, csSK42);
    EXPECT_EQ(RecallCoordChoice({100, 50, 120, 60}).system, csLatLon);
    const coord_choice_t without_zone = RecallCoordChoice({400000, 6e6, 500000, 6e6});
    EXPECT_EQ(without_zone.system, csGaussKruger);
    EXPECT_EQ(without_zone.false_origin, (point_t{7500000, 10}));
}

}  // namespace
