#include "formats/map/text/text_loader.h"

#include <gtest/gtest.h>

#include "core/options.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

constexpr const char* kLastObject = "[POI]\nType=0x2f06\nLabel=last\nData0=(1,2)\n[END]\n";

// Without validation, which has warnings of its own.
map_t Read(std::string_view text) {
    ClearLog();
    map_t map;
    EXPECT_EQ(CTxtLoader().Load(text, "test.mp", map), load_result_t::kLoaded);
    return map;
}

TEST(TextLoader, ProbeWantsAClosedHeaderNearTheStart) {
    const std::pair<std::string, bool> cases[] = {
        {"junk\n[POI]\n[img id]\nID=1\n[End", true},
        {"[IMG ID]\n[POI]\n[END]\n", false},
        {"[END]\n[IMG ID]\n", false},
        {"\xEF\xBB\xBF\n[IMG ID]\n[END]\n", false},
        {std::string(999, '\n') + "[IMG ID]\n[END]\n", true},
        {std::string(1000, '\n') + "[IMG ID]\n[END]\n", false},
        {"[IMG ID]\n" + std::string(65536, 'x') + "\n[END]\n", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(CTxtLoader().Probe(text), accepted) << text.substr(0, 40);
    EXPECT_EQ(GetLogText(), "");
}

TEST(TextLoader, StopsForAByteOrderMarkAndForCancel) {
    map_t map;
    EXPECT_EQ(CTxtLoader().Load("\xFF\xFE[", "test.mp", map), load_result_t::kFailed);
    g_TestHost.on_progress = [](int percent) { g_CancelFlag = percent > 0; };
    EXPECT_EQ(CTxtLoader().Load(ReadTestFile(SamplePath("map/grid.mp")), "", map), load_result_t::kInterrupted);
    EXPECT_LT(LiveObjects(map).size(), 300u);
}

TEST(TextLoader, ABadLineGetsItsWarningAndTheRestLoads) {
    // '^' marks the place that the warning must name. The section is put after a header of four levels and is closed,
    // except that lines which open none go into the header.
    const std::pair<std::string, const char*> cases[] = {
        {"^ ID=1", "Line begins with white space. It will be ignored."},
        {"^TypeSet=Other", "Unknown type set."},
        {"^Levels=11", "Value of 'Levels' is too large. Reset to 10."},
        {"^Levels=1", "Value of 'Levels' is unexpected. Should be at least 2."},
        {"^Level10=18", "Level10 is discarded. Please check Levels definition."},
        {"^Level1=25", "Level1 has incorrect value 25."},
        {"^LevelRange4=18", "LevelRange4 is discarded. Please check Levels definition."},
        {"^LevelRange1=0", "LevelRange1 has incorrect value 0."},
        {"^Zoom12=1", "Zoom12 is discarded. Please check Levels definition."},
        {"^Zoom1=9", "Zoom1 has incorrect value 9. Reset to 8."},
        {"^Preprocess=g", "Unexpected value of 'Preprocess'. It will be treated as full preprocessing."},
        {"^Elevation=", "Unknown units for elevation are defined. Feets will be assumed."},
        {"^TreMargin= 0.5", "'TreMargin' value should be a real number."},
        {"^RgnLimit=1025", "RgnLimit is too large. Should be < 1024."},
        {"^LblCoding=8", "Unexpected value of LblCoding. Should be 6, 9 or 10."},
        {"^Datum=Pulkovo", "The specified datum is not supported. This may cause some inaccuracy."},
        {"^Datum=Custom:1,2,3", "Invalid format of the custom datum. No datum convesrion will be made."},
        {"^Datum=Custom:1,2,3,6378245,0", "Invalid format of the custom datum. No datum convesrion will be made."},
        {"^Datum=Custom:1,2,3,5000000,298", "The semi-major axis is expected to be about 6400000 m."},
        {"^Datum=Custom:1,2,3,6378245,200", "The inverse flattening is expected to be about 300."},
        {"^;@FILE,\"open", "Unexpected format of attachment definition."},
        {"^[IMG ID]", "[IMG ID] section is already defined."},
        {"^[wpt]", "[WPT] section is not supported."},
        {"^[ END] ", "Unknown section type: '[ END]'."},
        {"[Cities]\n[END]\n^Key=1 \n[Cities]", "Some text is out of section: 'Key=1'."},
        {"[Cities]\n[END]\n^[END]\n[Cities]", "[END] has no matching section."},
        {"[Cities]\n^[Regions]", "Previous section has no closing [END]."},
        {"[POI]\nData0= ^(+1,2)", "Latitude value is expected. The point will be ignored."},
        {"[RGN40]\nData0=(1,2),^(1x,2),(1x,2)",
         "Comma between latitude and longitude is expected. The point will be ignored."},
        {"[POI]\nData0=^(1,)", "Longitude value is expected. The point will be ignored."},
        {"[POI]\nData0=^(1,2e3)", "Closing bracket for point is expected. The point will be ignored."},
        {"[POLYLINE]\n^Origin0=(1,2)", "Key 'Origin' is unexpected for [RGN40]. It will be ignored."},
        {"[POLYGON]\n^Origin0=(1,2)", "Key 'Origin' is unexpected for [RGN80]. It will be ignored."},
        {"[POI]\n^Data10=(1,2)", "Incorrect level: Data10. The element will be ignored."},
        {"[POI]\n^Origin4=(1,2)", "Incorrect level: Origin4. The point will be ignored."},
        {"[POI]\n^Data3=(1,2)", "Level3 should be empty. The element will be ignored."},
        {"[POI]\n^Origin3=(1,2)", "Level3 should be empty. The point will be ignored."},
        {"[POLYLINE]\n^Type=x", "Can't parse type."},
        {"[POLYLINE]\n^Type=0x7777", "Unknown type 0x7777 ("},
        {"[POI]\nType=0x2f06\n^SubType=0x300", "Can't parse subtype."},
        {"[POI]\n^EndLevel=", "Decimal expected for 'Levels'."},
        {"[POI]\n^CityIdx=x", "Decimal expected for 'CityIdx'."},
        {"[POI]\nZip=1\n^ZipIdx=2", "Unexpected value of 'ZipIdx'."},
        {"[POI]\n^HighwayIdx=0", "Unexpected value of 'HighwayIdx'."},
        {"[POI]\n^EntryPoint=1,2", "Invalid format of 'EntryPoint'."},
        {"[RGN40]\n^RouteParam=1,2,0,0,0,0,0,0,0,0,0,", "Invalid format of 'RouteParam'."},
        {"[RGN40]\n^RouteParam=9,0", "'RouteParam' - unexpected value for speed limit. Reset to 7 (no limit)."},
        {"[RGN40]\n^RouteParams=0,5", "'RouteParam' - unexpected value for route class. Reset to 4."},
        {"[RGN40]\n^RoadID=-1", "Decimal expected for 'RoadID'."},
        {"[RGN40]\n^Nodes=(0,1)", "Unexpected format of 'NodesX'."},
        {"[RGN40]\nData0=(1,2)\n^Nodes1=(0,1)", "Unexpected index of element."},
        {"[RGN40]\n^Nod1=0,1", "Unexpected index of point."},
        {"[RGN40]\n^Nod1=", "Unexpected point index."},
        {"[RGN40]\nData0=(1,2)\n^Nod1=0,", "Unexpected node ID."},
        {"[RGN40]\nData0=(1,2)\n^Nod1=0,1,x", "Unexpected format of 'NodX'."},
        {"[Cities]\nCity1=A\n^City3=B", "Unexpected index of 'City'."},
        {"[Regions]\n^CountryIdx0=1", "Unexpected index of 'CountryIdx'."},
        {"[Highways]\nHighway1=A\n^RegionIdx1=1", "Unexpected value of 'RegionIdx'."},
        {"[Restrict]\nTraffPoints=1 2,^x", "Unexpected format of 'TraffPoints'."},
        {"[Restrict]\nTraffRoads=1^", "Unexpected format of 'TraffRoads'."},
        {"[Restrict]\nTraffPoints=1,2,3\n[END]\n[Restrict]\n^Time=x", "Unexpected order of attributes in [RESTRICT]."},
        {"^[Restrict]\nTraffPoints=1,2,3\nTraffRoads=1,9",
         "Some [RESTRICT] refers to incorrect RoadID. It will be ignored."},
        {"^[Restrict]\nTraffPoints=1,2,3\nTraffRoads=1,1\n[END]\n[RGN40]\nRoadID=1\nData0=(1,1),(2,2)\nNodes0=(0,2),(1,"
         "3)",
         "Some [RESTRICT] refers to incorrect NodeID. It will be ignored."},
    };
    for (const auto& [lines, warning] : cases) {
        const bool opens_section = lines.starts_with('[') || lines.starts_with("^[");
        std::string text = "[IMG ID]\nLevels=4\n" + (opens_section ? "[END]\n" + lines : lines) + "\n[END]\n";
        const size_t place = text.find('^');
        map_t map = Read(text.erase(place, 1) + kLastObject);
        EXPECT_EQ(GetLogText().find(Format("WARNING (offset %Xh): %s", static_cast<unsigned>(place), warning)), 0u)
            << lines << "\n"
            << GetLogText();
        EXPECT_EQ(map.last_created->label, "last") << lines;
    }
}

TEST(TextLoader, ValuesOutOfRangeAreClampedOrLeftAlone) {
    const map_t map = Read(
        "[IMG ID]\nLevels=12\nLevel3=19\nLevel12=18\nZoom1=9\nRgnLimit=2000\nLblCoding=6\nCodePage=1252\n"
        "MG=y\nDatum=Custom:1,2,3\n[END]\n[RGN40]\nRouteParam=9 , 5,x,0,0,0,0,0,0,0,0,0\nRouteParam=1,1\n[END]\n");
    ASSERT_EQ(map.levels.size(), 10u);
    EXPECT_EQ(map.levels[1].bits, 23);
    EXPECT_EQ(map.levels[3].range_bits, 19);
    EXPECT_EQ(map.zooms[1], 8);
    EXPECT_EQ(map.header.RgnLimit, 1024);
    EXPECT_EQ(map.header.LblCoding, 9);
    EXPECT_FALSE(map.header.MG);
    EXPECT_EQ(map.header.other_keys.at("Datum"), "Custom:1,2,3");
    EXPECT_EQ(map.first_created->extra->route_param.bits, 7 + 4 * 8 + 64);
}

TEST(TextLoader, SectionsWithoutAnEndLoseNothing) {
    const std::string first = "; note\n[RGN40]\nData0=(1,2),(3,4)\n";
    const std::string unknown = "[XYZ]\nA=1\n";
    const std::string text = first + unknown + "[RGN40]\nData0=(5,6),(7,8)";
    map_t map = Read(text);
    EXPECT_EQ(map.first_created->source_start, 0);
    EXPECT_EQ(map.first_created->source_line, 2);
    EXPECT_EQ(map.first_created->source_end, std::ssize(first));
    EXPECT_EQ(map.raw_sections.front(), unknown);
    EXPECT_EQ(map.last_created->elements[0].points.back(), (point_t{8, 7}));
    EXPECT_PRED2(Contains, GetLogText(), "(offset 7h): [IMG ID] section should be defined first.");
    EXPECT_PRED2(Contains, GetLogText(),
                 Format("(offset %Xh): Section is not closed with [END].", static_cast<unsigned>(text.size() - 1)));
    EXPECT_PRED2(Contains, GetLogText(), "No [IMG ID] section found.");
    EXPECT_EQ(Read(unknown).raw_sections.front(), unknown);
}

TEST(TextLoader, TypesDependOnTheSetAndTheSection) {
    const struct {
        const char* type_set;
        const char* lines;
        uint16_t code;
        bool city = false;
    } cases[] = {
        {"Garmin", "[POI]\nType=47\nSubType=6", 0x2F06},    {"Holux", "[RGN20]\nType=0x2f", 0x2F},
        {"Russa", "[RGN20]\nType=0x0d", 0x0D00, true},      {"Garmin", "[RGN10]\nType=0X2F", 0},
        {"Navitel", "[RGN80]\nType=1\nBackground=Y", 0x4B}, {"Garmin", "[RGN40]\nType=1\nBackground=Y", 1},
    };
    for (const auto& [type_set, lines, code, city] : cases) {
        const map_t map = Read(Format("[IMG ID]\nTypeSet=%s\n[END]\n%s\n[END]\n", type_set, lines));
        EXPECT_EQ(map.first_created->type_code, code) << lines;
        EXPECT_EQ(map.first_created->HasFlag(kRgnCity), city) << lines;
    }
}

TEST(TextLoader, AHoleLiesInTheLastOuterRing) {
    const map_t map = Read(
        "[POLYGON]\nData0=(0,0),(0,9),(9,9),(9,0)\nData0=(20,20),(21,21)\nData0=(1,1),(1,2),(2,2)\n"
        "Data0=(10,10),(10,19),(19,19)\nData0=(3,3),(3,4),(4,4)\n[END]\n");
    std::vector<bool> holes;
    for (const rgn_element_t& ring : map.first_created->elements) {
        holes.push_back(ring.hole);
        EXPECT_TRUE(ring.bbox.IsEmpty());
    }
    EXPECT_EQ(holes, (std::vector{false, false, true, false, false}));
}

TEST(TextLoader, CitiesComeFromNumbersNamesAndDefaults) {
    map_t map = Read(
        "[IMG ID]\nDefaultCityName=Home\nDefaultRegionCountry=R\nDefaultCityCountry=C\n[END]\n"
        "[Countries]\nCountry1=C\n[END]\n[Regions]\nRegion1=R\nCountryIdx1=1\n[END]\n"
        "[Cities]\nCity1=Listed\nRegionIdx1=1\n[END]\n"
        "[POI]\nCityName=Ignored\nCityIdx=1\n[END]\n[POI]\nCityName=Far\nCountryName=D\n[END]\n[POI]\n[END]\n"
        "[POI]\nLabel=Town\nCity=Y\n[END]\n[RGN20]\nType=0xd\nLabel=Village\nRegionName=S\n[END]\n");
    std::string addresses;
    for (const rgn_t* object : LiveObjects(map)) {
        const city_t& city = *object->extra->city;
        addresses += Format("%s/%s/%s ", city.name.CStr(), city.region->name.CStr(), city.region->country->name.CStr());
    }
    EXPECT_EQ(addresses, "Listed/R/C Far/R/D Home/R/C Town/R/C Village/S/C ");
    EXPECT_EQ(map.countries.size(), 2u);
    EXPECT_EQ(map.regions.size(), 3u);
}

TEST(TextLoader, RestrictionsThatDoNotFitTheirRoadsAreDropped) {
    const map_t map = Read(std::string(kTestHeader) +
                           "[Restrict]\nTraffPoints=1,2,3\nTraffRoads=1,9\n[END]\n"
                           "[Restrict]\nTraffPoints=3,2,1\nTraffRoads=1,1\nTime=kept\n[END]\n"
                           "[Restrict]\nTraffPoints=1\nTraffRoads=9,9\nTime=stray\n[END]\n"
                           "[Restrict]\nTraffPoints=1,2,4\nTraffRoads=1,1\n[END]\n"
                           "[RGN40]\nType=6\nRoadID=1\nData0=(1,1),(2,2),(3,3)\nNodes0=(0,1),(1,2),(2,3)\n[END]\n");
    ASSERT_EQ(map.restrictions.size(), 1u);
    const restriction_t& turn = map.restrictions.begin()->second;
    EXPECT_EQ(turn.time, "kept");
    EXPECT_FALSE(turn.from_dir || turn.to_dir);
    EXPECT_PRED2(Contains, GetLogText(), "Some [RESTRICT] refers to incorrect RoadID. It will be ignored.");
    EXPECT_PRED2(Contains, GetLogText(), "Some [RESTRICT] refers to incorrect NodeID. It will be ignored.");
}

// A via road is kept in whichever direction it runs; what the format has and the program does not keep is refused at
// its section, with a warning, and never read as another turn.
TEST(TextLoader, RestrictionsOverViaRoadsAreKeptOrRefusedAtTheirSection) {
    const std::string roads =
        "[RGN40]\nType=6\nRoadID=1\nData0=(1,1),(1,2)\nNodes0=(0,1),(1,2)\n[END]\n"
        "[RGN40]\nType=6\nRoadID=2\nData0=(1,3),(1,2)\nNodes0=(0,3),(1,2)\n[END]\n"
        "[RGN40]\nType=6\nRoadID=3\nData0=(1,3),(1,4)\nNodes0=(0,3),(1,4)\n[END]\n"
        "[RGN40]\nType=6\nRoadID=4\nData0=(1,4),(1,5)\nNodes0=(0,4),(1,5)\n[END]\n";
    const struct {
        const char* section;
        const char* warning;  // Null for a restriction that is kept as it stands.
    } cases[] = {
        {"TraffPoints=1,2,3,4\nTraffRoads=1,2,3\nRestrParam=0,1,0,0,0,0,0,0", nullptr},
        {"TraffPoints=4,3,2,1\nTraffRoads=3,2,1", nullptr},
        {"TraffPoints=1,2,3,4,5\nTraffRoads=1,2,3,4",
         "Some [RESTRICT] runs over more than one via road, which is not supported. It will be ignored."},
        {"TraffPoints=1,2,3,4\nTraffRoads=1,3",
         "Some [RESTRICT] has 4 traffic points and 2 roads, which do not fit. It will be ignored."},
        {"TraffPoints=1,2,3\nTraffRoads=1,2,3",
         "Some [RESTRICT] has 3 traffic points and 3 roads, which do not fit. It will be ignored."},
        {"TraffPoints=1,2,4,5\nTraffRoads=1,2,4", "Some [RESTRICT] refers to incorrect NodeID. It will be ignored."},
    };
    for (const auto& [section, warning] : cases) {
        map_t map = MapOfSections(std::string("[Restrict]\n") + section + "\n[END]\n" + roads);
        const std::string log = GetLogText();
        const std::string saved = SaveToText(map);
        if (!warning) {
            EXPECT_FALSE(Contains(log, "[RESTRICT]")) << log;
            EXPECT_EQ(TurnsOf(saved), TurnsOf(section)) << section;
            continue;
        }
        EXPECT_TRUE(map.restrictions.empty()) << section;
        EXPECT_PRED2(Contains, log, Format("WARNING (offset %zXh): %s", kTestHeader.size(), warning));
        EXPECT_EQ(TurnsOf(saved), std::vector<std::string>()) << section;
    }
}

// Each restriction takes the road of its id that holds its nodes, and the log says where the id is shared.
TEST(TextLoader, ARoadIdGivenTwiceKeepsTheRestrictionsOfBothRoads) {
    const std::string turns =
        "[Restrict]\nTraffPoints=1,2,3\nTraffRoads=10,10\n[END]\n[Restrict]\nTraffPoints=6,5,4\nTraffRoads=10,10\n[END]"
        "\n";
    const std::string first =
        "[RGN40]\nType=6\nLabel=A\nRoadID=10\nData0=(1,1),(2,2),(3,3)\nNodes0=(0,1),(1,2),(2,3)\n[END]\n";
    const std::string second = "[RGN40]\nType=6\nRoadID=10\nData0=(4,4),(5,5),(6,6)\nNodes0=(0,4),(1,5),(2,6)\n[END]\n";
    map_t map = MapOfSections(turns + first + second);
    ASSERT_EQ(map.restrictions.size(), 2u);
    for (const auto& [node, turn] : map.restrictions) {
        EXPECT_EQ(turn.road_from, turn.road_to);
        EXPECT_EQ(turn.road_from->label, node->id == 2 ? "A" : "");
    }
    const size_t start = kTestHeader.size();
    const size_t roads = start + turns.size();
    EXPECT_EQ(Occurrences(GetLogText(), "RoadID=10 is given"), 2u);
    EXPECT_PRED2(
        Contains, GetLogText(),
        Format("WARNING (offset %zXh): RoadID=10 is given to 2 roads (at %zXh 'A', %zXh). The [RESTRICT] takes "
               "the one that holds its nodes.",
               start, roads, roads + first.size()));
    EXPECT_EQ(TurnsOf(SaveToText(map)), (std::vector<std::string>{"1,2,3 10,10", "6,5,4 11,11"}));
}

TEST(TextLoader, AttachedMapsJoinUnshiftedAndTheirLinesAreNotKept) {
    g_OptionSnapToGrid = false;
    const temp_folder_t folder;
    const std::string other =
        folder.Write("other.mp", "[IMG ID]\n[END]\n[POI]\nType=0x2f06\nData0=(1.234567,2)\n[END]");
    const std::string line = ";@file,\"" + other + "\"\n";
    map_t map = MapFromText("[IMG ID]\nDatum=Custom:500,500,500,6378245,298.3\n[END]\n" + line + "[XYZ]\n[END]\n" +
                            "; note\n" + line + kLastObject);
    const std::string saved = SavedSections(map);
    EXPECT_TRUE(saved.starts_with("[XYZ]\n[END]\n; note\n[POI]\n")) << saved;
    EXPECT_PRED2(Contains, saved, "Data0=(1.234567,2.000000)");
    EXPECT_EQ(LiveObjects(map).size(), 3u);
    EXPECT_GT(map.first_created->origins[0].point.x, 2.001);
}

TEST(TextLoader, AFileThatAttachesItselfLoadsOnce) {
    const temp_folder_t folder;
    const std::string path = folder.Path("self.mp");
    folder.Write("self.mp", std::string(kTestHeader) + ";@FILE,\"" + path + "\"\n" + kLastObject);
    map_t map = LoadTestMap(path);
    EXPECT_EQ(LiveObjects(map).size(), 1u);
    EXPECT_EQ(g_TestHost.boxes, std::vector{"Can't load the attached file\n" + path +
                                            "\n\nPlease see menu 'File | Message Log' for details."});
}

}  // namespace
