#include "editing/paste.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/types/type_set.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/map_fragment.h"
#include "editing/selection_actions.h"
#include "editing/undo.h"
#include "support/built_maps.h"
#include "support/test_host.h"
#include "support/test_maps.h"

using namespace std::string_literals;

namespace {

std::string FragmentOfAll(map_t& map) {
    selection_t all;
    for (rgn_t* object : LiveObjects(map))
        all.push_back({object});
    return WriteMapFragment(map, all);
}

std::string SavedCopy() {
    map_t copy;
    copy.CopyFrom(g_Map);
    return SaveToText(copy);
}

// A road of two points, the second a node, in a city, that leaves nothing behind and carries no restriction; and where
// its kind, flags, point count and slot count stand.
// clang-format off
const std::string kRoadBlock =
    "\xB9\0\0\0" "\6\0\0\0Garmin" "\1" "\xE3\4" "\x09" "\1\0\0\0" "\x18\0\0\0\0\0\0\0\0\0\0\0"
    "\1\0\0\0" "\1\0\0\0C" "\1\0\0\0c" "\1\0\0\0" "\1\0\0\0R" "\0\0\0\0" "\0\0\0\0" "\1\0\0\0" "\1\0\0\0T" "\0\0\0\0"
    "\0\0\0\0" "\1\0\0\0" "\7\0\0\0\1" "\1\0\0\0"
    "\6\0\1\2\x20" "\1\0\0\0L" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\xFF\xFF\xFF\xFF" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\3\1"
    "\1\0\0\0" "\0\0" "\2\0\0\0" "\0\0\x80\x3F\0\0\0\x40" "\0\0\0\x40\0\0\x80\x3F" "\2\0\0\0" "\xFF\xFF\xFF\xFF\0\0\0\0"
    "\0\0\0\0" "\0\0\0\0" "\0\0\0\0"s;
// clang-format on
constexpr size_t kKindAt = 97;
constexpr size_t kFlagsAt = 99;
constexpr size_t kPointCountAt = 141;
constexpr size_t kSlotCountAt = 161;

TEST(MapFragment, HasItsFixedLayout) {
    map_t map = MapWithLevels({24});
    map.levels[0].range_bits = 0;
    map.header = {.CodePage = 1251, .Elevation = kMetres};
    country_t& country = map.countries.emplace_back(country_t{{"C"}, "c"});
    region_t& region = map.regions.emplace_back(region_t{{"R"}, "", &country});
    map.cities.push_back({{"unused"}, &region});
    map.AddRGNode(3);
    rg_node_t& node = map.AddRGNode(7);
    node.external = true;
    rgn_t& road = AddRoad(map, {{1, 2}, {2, 1}}, {nullptr, &node});
    road.elements.push_back({.points = {{5, 5}, {6, 6}}});
    road.SetType(g_GarminTypeSet, 6, kPolyline);
    road.label = "L";
    road.end_level = 2;
    road.flags = kRgnDirIndicator;
    road.GetExtra().city = &map.cities.emplace_back(city_t{{"T"}, &region});
    road.GetExtra().zip = &map.zips.emplace_back(zip_t{{.name = "gone", .deleted = true}});
    road.GetExtra().route_param.bits = 0x103;
    EXPECT_EQ(WriteMapFragment(map, {{&road, 0}}), kRoadBlock);
}

TEST(MapFragment, ReadsBackAllThatItHolds) {
    map_t town = LoadSampleMap("map/town.mp");
    map_t read;
    const std::string block = FragmentOfAll(town);
    // It is measured to the byte before it is written.
    uint32_t total = 0;
    std::memcpy(&total, block.data(), sizeof total);
    EXPECT_EQ(total, block.size());
    ASSERT_TRUE(ReadMapFragment(block + "padding", read));
    EXPECT_EQ(FragmentOfAll(read), block);
    EXPECT_PRED2(Contains, SavedSections(read),
                 "; open all day\n[POI]\nType=0x2a0e\nLabel=Кафе Берёзка\nHouseNumber=12\nStreetDesc=Главная улица\n"
                 "CityIdx=1\nZipIdx=1\nPhone=495-1234567\n");
}

TEST(Paste, RefusesDamagedBlocks) {
    const auto changed = [](size_t at, std::string_view bytes) {
        return std::string(kRoadBlock).replace(at, bytes.size(), bytes);
    };
    const std::string blocks[] = {
        "\4\0\0"s,
        kRoadBlock.substr(0, kRoadBlock.size() - 1),
        changed(0, "\x50"),
        changed(kKindAt, "\3"),
        changed(kFlagsAt, "\x01"),
        changed(kFlagsAt, "\x08"),
        changed(kFlagsAt, "\x10"),
        changed(kPointCountAt, "\xFF\xFF\xFF\x7F"),
        changed(kPointCountAt + 4, "\xFF\xFF\xFF\x7F"),
        changed(kSlotCountAt, "\1"),
    };
    for (const std::string& block : blocks) {
        g_TestHost.boxes.clear();
        PasteMapFragment(block);
        EXPECT_EQ(g_TestHost.boxes, std::vector{"Data are damaged."s}) << "block " << &block - blocks;
        EXPECT_TRUE(g_Map.IsEmpty() && g_Map.cities.empty() && !g_MapModified);
    }
    PasteMapFragment(kRoadBlock);
    EXPECT_EQ(ObjectLabelled(g_Map, "L").ExtraOrDefault().city->name, "T");
}

TEST(Paste, KeepsNodesApartSharesCitiesAndUndoesInOneStep) {
    g_Map = LoadSampleMap("map/town.mp");
    const std::string block = FragmentOfAll(g_Map);
    rgn_t& main_street = ObjectLabelled(g_Map, "Главная улица");
    // A duplicate that was there before, and a city that must come back with the paste.
    city_t& twin = g_Map.cities.emplace_back(g_Map.cities.front());
    SetObjectCity(ObjectLabelled(g_Map, "Аптека"), &twin);
    std::next(g_Map.cities.begin())->name = "Renamed";
    const std::string before = SavedCopy();
    const size_t count = LiveObjects(g_Map).size();

    PasteMapFragment(block);
    const std::vector<rgn_t*> objects = LiveObjects(g_Map);
    ASSERT_EQ(objects.size(), 2 * count);
    const auto pasted = [&](const char* label) {
        return *std::ranges::find(objects.begin() + count, objects.end(), fstring(label), &rgn_t::label);
    };
    const rgn_t* street = pasted("Главная улица");
    const rgn_t* crossing = pasted("Садовая улица");
    EXPECT_EQ(street->GetNodeRef(0, 2), crossing->GetNodeRef(0, 2));
    EXPECT_GT(street->GetNodeRef(0, 2)->id, 5u);
    EXPECT_EQ(street->extra->city, main_street.extra->city);
    EXPECT_EQ(street->extra->road_id, kNoRoadId);
    EXPECT_EQ(crossing->extra->city->name, "Ёлкино");
    EXPECT_EQ(crossing->extra->city->region, &g_Map.regions.front());
    EXPECT_FALSE(twin.deleted);
    EXPECT_TRUE(std::ranges::is_sorted(g_Map.objects[kPolygon], std::greater(), &rgn_t::area));

    const std::string after = SavedCopy();
    UndoLastAction();
    EXPECT_EQ(SavedCopy(), before);
    RedoLastAction();
    EXPECT_EQ(SavedCopy(), after);
}

// The traffic points of the restrictions that the document saves, each with its RestrParam; the roads get new ids.
std::vector<std::string> SavedTrafficPoints() {
    std::vector<std::string> points;
    for (const std::string& turn : TurnsOf(SavedCopy())) {
        const size_t params = turn.find(" RestrParam=");
        points.push_back(turn.substr(0, turn.find(' ')) + (params == turn.npos ? "" : turn.substr(params)));
    }
    std::ranges::sort(points);
    return points;
}

// Roads cut or copied bring the restrictions among them, and the paste says what they left behind: the restrictions
// that name a road not copied, and the nodes that they shared with one. A fragment of an earlier version has neither.
TEST(Paste, RoadsBringTheirRestrictionsAndSayWhatTheyLeftBehind) {
    const std::string kNothingLeft;
    const struct {
        const char* name;
        const char* map;
        std::vector<std::pair<const char*, int>> roads;  // Label, and which of that label.
        bool cut;
        bool into_empty_map;
        std::string report;
        int restrictions_added;
        bool moved_away = false;  // The roads are moved off the points of the roads that they meet.
    } cases[] = {
        {"cut a roundabout",
         "map/junctions.mp",
         {{"Ring", 0}},
         true,
         false,
         "3 turn restriction(s) and 1 join(s) to other roads did not come with the pasted roads.",
         -3},
        {"cut a roundabout and its exits",
         "map/junctions.mp",
         {{"Ring", 0}, {"Side", 0}, {"Side", 1}},
         true,
         false,
         kNothingLeft,
         0},
        {"copy a roundabout and its exits",
         "map/junctions.mp",
         {{"Ring", 0}, {"Side", 0}, {"Side", 1}},
         false,
         false,
         kNothingLeft,
         3},
        {"copy a via road alone",
         "map/via_roads.mp",
         {{"Link", 0}},
         false,
         false,
         "3 turn restriction(s) and 2 join(s) to other roads did not come with the pasted roads.",
         0},
        {"copy a via road moved away",
         "map/via_roads.mp",
         {{"Link", 0}},
         false,
         false,
         "3 turn restriction(s) and 2 join(s) to other roads did not come with the pasted roads.",
         0,
         true},
        {"copy all roads into another map",
         "map/via_roads.mp",
         {{"West", 0}, {"Link", 0}, {"North", 0}, {"South", 0}, {"East", 0}, {"Yard", 0}},
         false,
         true,
         kNothingLeft,
         0},
    };
    for (const auto& [name, map, roads, cut, into_empty_map, report, restrictions_added, moved_away] : cases) {
        SCOPED_TRACE(name);
        ClearUndoRedo();
        g_TestHost.boxes.clear();
        g_Map = LoadSampleMap(map);
        const std::vector<std::string> before = SavedTrafficPoints();
        g_Selection.clear();
        for (const auto& [label, nth] : roads) {
            std::vector<rgn_t*> labelled;
            for (rgn_t* object : LiveObjects(g_Map))
                if (object->label == label)
                    labelled.push_back(object);
            g_Selection.push_back({labelled.at(nth)});
            if (moved_away)
                MoveObject(*labelled.at(nth), kWholeObject, {0.01f, 0.01f});
        }
        const std::string block = WriteMapFragment(g_Map, g_Selection);
        if (cut)
            DeleteSelection();
        if (into_empty_map)
            g_Map.Clear();
        // The cut has said what it took away; the paste says what stayed behind.
        g_TestHost.boxes.clear();
        PasteMapFragment(block);
        EXPECT_EQ(g_TestHost.boxes, report.empty() ? std::vector<std::string>() : std::vector{report});
        const std::vector<std::string> after = SavedTrafficPoints();
        EXPECT_EQ(std::ssize(after), std::ssize(before) + restrictions_added) << testing::PrintToString(after);
        // Where the pasted nodes keep their ids, the pasted restrictions ban the turns that were banned.
        if (restrictions_added == 0 && report.empty()) {
            EXPECT_EQ(after, before);
        }
    }

    // An earlier version's fragment ends with the objects.
    map_t read;
    left_behind_t left{.restrictions = 7, .joins = 7};
    std::string old_block = kRoadBlock.substr(0, kRoadBlock.size() - 12);
    old_block[0] = static_cast<char>(old_block.size());
    ASSERT_TRUE(ReadMapFragment(old_block, read, &left));
    EXPECT_EQ(left.restrictions + left.joins, 0u);
}

TEST(Paste, AsksBeforeMergingOtherLevelsAndRefusesOtherTypeSets) {
    g_Map = LoadSampleMap("map/town.mp");
    RenameObject(ObjectLabelled(g_Map, "Аптека"), "Drugs");
    const std::string before = SavedCopy();
    g_TestHost.answer_yes = false;
    PasteMapFragment(kRoadBlock);
    g_TestHost.answer_yes = true;
    PasteMapFragment(std::string(kRoadBlock).replace(4, 10, "\5\0\0\0Holux"s).replace(0, 1, 1, kRoadBlock[0] - 1));
    EXPECT_EQ(g_TestHost.boxes.back(),
              "The map data in the clipboard have different type set and can't be pasted here.");
    EXPECT_EQ(SavedCopy(), before);

    PasteMapFragment(kRoadBlock);
    EXPECT_EQ(ObjectLabelled(g_Map, "L").type_code, 6);
    EXPECT_FALSE(CanUndo());
}

}  // namespace
