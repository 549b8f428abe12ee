#include <gtest/gtest.h>

#include <regex>

#include "core/document.h"
#include "core/options.h"
#include "core/text_scan.h"
#include "formats/map/text/text_format.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

std::vector<point_t> AllPoints(map_t& map) {
    std::vector<point_t> points;
    for (const rgn_t* object : LiveObjects(map)) {
        for (const rgn_origin_t& origin : object->origins)
            points.push_back(origin.point);
        for (const rgn_element_t& element : object->elements)
            points.insert(points.end(), element.points.begin(), element.points.end());
    }
    return points;
}

TEST(TextRoundTrip, SamplesSaveToTheSameBytes) {
    g_OptionSnapToGrid = false;
    for (const char* name : {"map/town.mp", "map/town_rgn.mp"}) {
        map_t map = LoadSampleMap(name);
        EXPECT_EQ(GetLogText(), "") << name;
        EXPECT_EQ(SaveToText(map), ReadTestFile(SamplePath(name))) << name;
    }
}

TEST(TextRoundTrip, TownMeansWhatItsReadmeSays) {
    map_t map = LoadSampleMap("map/town.mp");
    const rgn_t& cafe = ObjectLabelled(map, "Кафе Берёзка");
    EXPECT_NEAR(cafe.origins[0].point.y, 55.7412, 2e-5);
    EXPECT_NEAR(cafe.origins[0].point.x, 37.6123, 2e-5);
    EXPECT_EQ(cafe.extra->city->region->country->abbreviation, "RUS");
    const rgn_t& wood = ObjectLabelled(map, "Тёмный лес");
    EXPECT_TRUE(!wood.elements[0].hole && wood.elements[1].hole);
    EXPECT_EQ(ObjectLabelled(map, "Тихий переулок").extra->route_param.bits, 0x8041);
    ASSERT_EQ(map.restrictions.size(), 1u);
    const restriction_t& turn = map.restrictions.begin()->second;
    EXPECT_EQ(turn.road_from, &ObjectLabelled(map, "Главная улица"));
    EXPECT_EQ(turn.road_to, &ObjectLabelled(map, "Садовая улица"));
    EXPECT_TRUE(turn.from_dir && turn.to_dir);
}

// A roundabout drawn as one closed line, a road that loops back to its stem, and one that crosses itself at a node:
// each restriction at such a node names one pass of the road, and must be saved with the points it was read with.
TEST(TextRoundTrip, RestrictionsWhereARoadMeetsItselfKeepTheirPoints) {
    map_t map = LoadSampleMap("map/junctions.mp");
    EXPECT_EQ(GetLogText(), "");
    const std::vector<std::string> read = TurnsOf(ReadTestFile(SamplePath("map/junctions.mp")));
    ASSERT_EQ(read.size(), 11u);
    const std::string saved = SaveToText(map);
    EXPECT_EQ(TurnsOf(saved), read);
    map_t again = MapFromText(saved);
    EXPECT_EQ(SaveToText(again), saved);
}

// The sample lists its restrictions by the order of its roads, not by node id; the nodes of a load are made in the
// order in which the restrictions name them, so that order would move on each open and save.
TEST(TextRoundTrip, RestrictionsAreSavedByNodeIdAndStayInPlace) {
    map_t map = LoadSampleMap("map/junctions.mp");
    const std::string saved = SaveToText(map);
    std::vector<int> nodes;
    for (size_t at = saved.find("\nNod="); at != saved.npos; at = saved.find("\nNod=", at + 1))
        nodes.push_back(std::stoi(saved.substr(at + 5)));
    EXPECT_EQ(nodes, (std::vector<int>{2, 2, 2, 10, 10, 10, 31, 31, 41, 51, 51}));
    map_t again = MapFromText(saved);
    EXPECT_EQ(SaveToText(again), saved);
}

// A restriction over a via road bans the way from one road along it onto another, and a RestrParam spares some
// traffic: both are kept as they are, and the first save is the last to change the file.
TEST(TextRoundTrip, ARestrictionOverAViaRoadSurvivesThreeSaves) {
    const std::string source = ReadTestFile(SamplePath("map/via_roads.mp"));
    map_t map = MapFromText(source);
    EXPECT_EQ(GetLogText(), "");
    const std::string first = SaveToText(map);
    EXPECT_EQ(TurnsOf(first), TurnsOf(source));
    EXPECT_EQ(TurnsOf(first),
              (std::vector<std::string>{"701,702,704 8,82", "705,702,701 83,8 RestrParam=1,0,0,0,0,0,0,0",
                                        "709,701,702,703 81,8,80 RestrParam=0,0,0,0,0,0,0,1"}));
    map_t copy;
    copy.CopyFrom(map);
    EXPECT_EQ(SaveToText(copy), first) << "a copy";
    std::string saved = first;
    for (int save = 2; save <= 3; ++save) {
        map_t again = MapFromText(saved);
        saved = SaveToText(again);
        EXPECT_EQ(saved, first) << "save " << save;
    }
}

TEST(TextRoundTrip, CoordinatesDoNotCreep) {
    for (const bool snap : {false, true}) {
        for (const int longitude : {37, 100, 150, -150}) {
            g_OptionSnapToGrid = snap;
            std::string line = "[POLYLINE]\nType=0x6\nData0=";
            for (int i = 0; i < 500; ++i)
                line += Format("(%.5f,%.5f),", 70 + i * 0.00173, longitude + i * 0.00191);
            map_t map = MapOfSections(line + "\n[END]\n");
            map = MapFromText(SaveToText(map));
            const std::vector<point_t> first = AllPoints(map);
            for (int round = 0; round < 10; ++round)
                map = MapFromText(SaveToText(map));
            const std::vector<point_t> last = AllPoints(map);
            ASSERT_EQ(last.size(), 500u);
            float drift = 0;
            for (size_t i = 0; i < last.size(); ++i)
                drift = std::max({drift, std::abs(last[i].x - first[i].x), std::abs(last[i].y - first[i].y)});
            EXPECT_LE(drift, 2e-5) << "longitude " << longitude << ", snapping " << snap;
        }
    }
}

TEST(TextRoundTrip, AMapFarNorthSavesAgainAsTheSameBytes) {
    g_OptionSnapToGrid = true;
    g_MapModified = false;
    // Beyond 64 degrees a float is too coarse for the five decimals of its node on the 24 bits of level 0: in latitude
    // far north and south, and in longitude from 64 to 128 east and west.
    std::string sections;
    for (int row = 0; row < 80; ++row) {
        const double latitude = -80 + row * 2.01, longitude = -180 + row * 4.5;
        sections += Format("[POI]\nType=0x2f06\nData0=(%.5f,%.5f)\n[END]\n[POLYLINE]\nType=0x6\nData0=", latitude,
                           longitude + 0.001);
        for (int i = 0; i < 50; ++i)
            sections += Format("(%.5f,%.5f),", latitude + i * 0.00173, longitude + i * 0.00191);
        sections += "\n[END]\n";
    }
    map_t map = MapOfSections(sections);
    const std::string first = SaveToText(map);
    map = MapFromText(first);
    const std::string second = SaveToText(map);

    std::string_view a = first, b = second;
    int changed_lines = 0;
    while (!a.empty() || !b.empty())
        changed_lines += NextLine(a) != NextLine(b);
    EXPECT_EQ(changed_lines, 0);
    EXPECT_FALSE(std::regex_search(first, std::regex("[.][0-9]{6}"))) << "five decimals are enough";
}

TEST(TextRoundTrip, EveryKeySurvives) {
    g_OptionSnapToGrid = false;
    const std::string header =
        "ID=7\r\nName= Two words\r\nTypeSet=Navitel\r\nElevation=M\r\nPreprocess=G\r\nCodePage=1251\r\nLblCoding=6\r\n"
        "TreSize=900\r\nTreMargin=0.50000\r\nRgnLimit=1024\r\nTransparent=Y\r\nPOIIndex=N\r\nPOINumberFirst=N\r\n"
        "POIZipFirst=N\r\nMG=Y\r\nNumbering=Y\r\nRouting=Y\r\nCopyright=Us\r\nFoo= bar\r\nLevelX=5\r\nLevels=3\r\n"
        "Level0=24\r\nLevelRange0=23\r\nLevel1=20\r\nLevel2=17\r\nZoom0=1\r\nZoom1=3\r\nZoom2=8\r\n[END-IMG ID]\r\n";
    const std::string sections =
        "[Countries]\nCountry1=C\n[END-Countries]\n[Regions]\nRegion1=R\nCountryIdx1=1\n[END-Regions]\n"
        "[Highways]\nHighway1=H\nRegionIdx1=1\n[END-Highways]\n"
        "[Restrict]\nNod=8\nTraffPoints=9,8,7\nTraffRoads=4,4\nTime=night\n[END-Restrict]\n"
        "; kept\n[BACKGROUND]\nName=x\n[END]\n"
        "; one\n; two\n[POI]\nSubType=0x15\nDontFind=Y\nHighwayIdx=1\nEntryPoint=(1.50000,-2.25000)\n"
        "Data0=(1.00000,2.00000)\nData1=(3.00000,4.00000)\nOwn=key\n[END]\n"
        "[POLYLINE]\nType=0x6\nRoadID=4\nRouteParam=3,2,0,1,1,0,1,0,0,1,0,0\n"
        "Data1=(1.00000,1.00000),(2.00000,2.00000)\nNodes0=(0,5),(1,6,1)\n"
        "Data0=(1.00000,1.00000),(2.00000,2.00000),(3.00000,2.00000)\nNod1=0,7,1\nNod2=1,8,0\nNod3=2,9,0\n[END]\n"
        "[POLYGON]\nType=0x4b\nBackground=Y\nData0=(1.00000,1.00000),(2.00000,2.00000),(1.00000,2.00000)\n[END]\n";
    map_t map = MapFromText("[IMG ID]\r\n" + header + sections);
    EXPECT_EQ(SavedSections(map), sections);
    EXPECT_PRED2(Contains, SaveToText(map), "[IMG ID]\r\n" + header);
}

// Each code comes back with the city flag, and is the only type that a warning may name.
TEST(TextRoundTrip, PointTypesSurviveInBothDialects) {
    for (const char* type_set : {"Garmin", "Holux"}) {
        for (const bool poi_dialect : {true, false}) {
            for (const uint16_t code : {0x0000, 0x0015, 0x00FF, 0x0D00, 0x0D05}) {
                map_t map = MapFromText(Format("[IMG ID]\nTypeSet=%s\n[END]\n[POI]\nCity=Y\nData0=(1,2)\n", type_set));
                map.first_created->SetType(*map.type_set, code, kPoint);
                g_TxtPoiSections = poi_dialect;
                const std::string saved = SaveToText(map);
                ClearLog();
                const map_t again = MapFromText(saved);
                EXPECT_EQ(again.first_created->type_code, code) << saved;
                EXPECT_TRUE(again.first_created->HasFlag(kRgnCity)) << saved;
                const std::string unknown = Format("Unknown type 0x%x (", code);
                const bool is_known = !again.first_created->GetType()->generic;
                EXPECT_EQ(Occurrences(GetLogText(), "Unknown type"), is_known ? 0u : 1u) << saved << GetLogText();
                EXPECT_TRUE(is_known || Contains(GetLogText(), unknown)) << saved << GetLogText();
            }
        }
    }
}

TEST(TextRoundTrip, MoreLevelsThanTheFormatHasLoseNoObject) {
    const std::string objects =
        "[POI]\nType=0x2f06\nData4=(1,1)\n[END]\n[POLYLINE]\nType=6\nEndLevel=5\nData5=(1,1),(5,5)\n[END]\n";
    const std::string header = "[IMG ID]\nLevels=7\n";
    map_t merged = MapFromText(header + "[END]\n" + objects);
    map_t other = MapFromText(
        header + "Level0=17\nLevel1=16\nLevel2=15\nLevel3=14\nLevel4=13\nLevel5=12\nLevel6=11\n[END]\n" + objects);
    merged.Merge(other);
    ASSERT_EQ(merged.levels.size(), 14u);

    map_t map = MapFromText(SaveToText(merged));
    ASSERT_EQ(map.levels.size(), 10u);
    EXPECT_EQ(map.levels[8].bits, 16);
    EXPECT_EQ(map.levels[9].bits, 11);
    const std::vector<rgn_t*> loaded = LiveObjects(map);
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[1]->elements[0].level, 5);
    EXPECT_EQ(loaded[2]->origins[0].level, 8);
    EXPECT_EQ(loaded[3]->elements[0].level, 8);
    EXPECT_EQ(loaded[3]->end_level, 8);
}

TEST(TextRoundTrip, AMapTracedWithoutAHeaderKeepsItsTypeSet) {
    map_t traced;
    traced.type_set = &g_HoluxTypeSet;
    rgn_t& hotel = traced.NewRgn(kPoint);
    hotel.SetType(g_HoluxTypeSet, 10, kPoint);
    hotel.origins.push_back({.point = {37, 55}});

    const map_t map = MapFromText(SaveToText(traced));
    EXPECT_EQ(map.type_set, &g_HoluxTypeSet);
    EXPECT_STREQ(map.first_created->GetType()->name, "Hotel");
}

TEST(TextRoundTrip, MapsOfOtherLevelsMergeIntoOneFile) {
    const std::string roads =
        "[Countries]\nCountry1=C\n[END]\n[Regions]\nRegion1=R\nCountryIdx1=1\n[END]\n"
        "[Cities]\nCity1=T\nRegionIdx1=1\n[END]\n[Restrict]\nTraffPoints=1,2,3\nTraffRoads=1,2\n[END]\n"
        "[POLYLINE]\nType=6\nEndLevel=1\nCityIdx=1\nRoadID=1\nData0=(1,1),(1,2)\nNod1=0,1\nNod2=1,2\n[END]\n"
        "[POLYLINE]\nType=6\nRoadID=2\nData0=(1,2),(2,2)\nNod1=0,2\nNod2=1,3\n[END]\n";
    map_t merged = MapFromText("[IMG ID]\nLevels=3\nLevel1=22\nLevel2=20\n[END]\n" + roads);
    map_t other = MapFromText("[IMG ID]\nLevels=3\nLevel1=21\nLevel2=18\n[END]\n" + roads);
    merged.Merge(other);

    map_t map = MapFromText(SaveToText(merged));
    EXPECT_EQ(map.levels, (map_levels_t{{24, 24}, {22, 22}, {21, 21}, {20, 20}, {18, 18}}));
    const std::vector<rgn_t*> objects = LiveObjects(map);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(map.levels[objects[0]->end_level].bits, 22);
    EXPECT_EQ(map.levels[objects[2]->end_level].bits, 21);
    EXPECT_PRED2(Contains, SavedSections(merged), "[Cities]\nCity1=T\nRegionIdx1=1\n[END-Cities]");
    EXPECT_EQ(objects[0]->extra->city, objects[2]->extra->city);
    std::set<int32_t> road_ids;
    for (const rgn_t* road : objects)
        road_ids.insert(road->extra->road_id);
    EXPECT_EQ(road_ids.size(), 4u);
    std::set<std::pair<rgn_t*, rgn_t*>> turns;
    for (const auto& [node, turn] : map.restrictions)
        turns.emplace(turn.road_from, turn.road_to);
    EXPECT_EQ(turns, (std::set{std::pair{objects[0], objects[1]}, std::pair{objects[2], objects[3]}}));
}

TEST(TextRoundTrip, DecimalsFollowTheFileUntilTheyWouldLoseSomething) {
    g_OptionSnapToGrid = false;
    const struct {
        const char* header;
        const char* point;
        bool modified;
        const char* saved;
    } cases[] = {
        {"", "(1.5,2.25)", false, "(1.50,2.25)"},
        {"", "(1,2)", false, "(1.00000,2.00000)"},
        {"", "(1.5,2.25)", true, "(1.50000,2.25000)"},
        {"", "(1.50000000,2)", false, "(1.500000,2.000000)"},
        {"Levels=2\nLevel0=26\n", "(1.5,2)", false, "(1.500000,2.000000)"},
        // PROJ: cs2cs +proj=longlat +a=6378245 +rf=298.3 +towgs84=28,-130,-95 +to +proj=longlat +datum=WGS84
        {"Datum=Custom: 28, -130,-95,6378245,298.3\n", "(55,37)", false, "(54.99994,36.9981"},
    };
    for (const auto& [header, point, modified, saved] : cases) {
        map_t map = MapFromText(Format("[IMG ID]\n%s[END]\n[POI]\nData0=%s\n[END]\n", header, point));
        g_MapModified = modified;
        EXPECT_PRED2(Contains, SavedSections(map), saved);
    }
}

}  // namespace
