#include "editing/map_actions.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/undo.h"
#include "support/built_maps.h"

namespace {

// Each level as bits/range bits/zoom; then each live object as the levels of its pieces, a colon and its end level.
std::string Levels() {
    std::string text;
    for (size_t i = 0; i < g_Map.levels.size(); ++i)
        text += Format("%d/%d/%d ", g_Map.levels[i].bits, g_Map.levels[i].range_bits, g_Map.zooms.at(i));
    text += "|";
    g_Map.ForEachLiveObject([&](const rgn_t& object) {
        text += " ";
        for (const rgn_origin_t& origin : object.origins)
            text += origin.deleted ? "" : std::to_string(origin.level);
        for (const rgn_element_t& element : object.elements)
            text += element.deleted ? "" : std::to_string(element.level);
        text += Format(":%d", object.end_level);
    });
    return text;
}

}  // namespace

TEST(MapActions, LevelsChangeWithTheirObjectsAndComeBack) {
    const std::string before = "24/24/0 22/19/2 18/18/6 | 0:0 1:0 0:0 02:2 01:1";
    const struct {
        void (*edit)();
        const char* name;
        const char* after;
    } cases[] = {
        {[] { InsertLevel(0); }, "Insert level 0", "24/24/0 24/24/0 22/19/2 18/18/6 | 1:0 2:0 0:0 13:3 12:2"},
        {[] { InsertLevel(1); }, "Insert level 1", "24/24/0 23/23/1 22/19/2 18/18/6 | 0:0 2:0 0:0 03:3 02:2"},
        {[] { InsertLevel(2); }, "Insert level 2", "24/24/0 22/21/2 20/20/4 18/18/6 | 0:0 1:0 0:0 03:3 01:1"},
        {[] { RemoveLevel(0); }, "Remove level 0", "22/19/2 18/18/6 | 0:0 0:0 1:1 0:0"},
        {[] { RemoveLevel(1); }, "Remove level 1", "24/24/0 18/18/6 | 0:0 0:0 01:1 0:0"},
        {[] {
             ChangeLevel(1, {21, 20}, 3);
         },
         "Change level 1", "24/24/0 21/20/3 18/18/6 | 0:0 1:0 0:0 02:2 01:1"},
    };
    for (const auto& [edit, name, after] : cases) {
        ClearUndoRedo();
        g_Map = MapWithLevels({24, 22, 18});
        g_Map.levels[1].range_bits = 19;
        g_Map.zooms = {0, 2, 6};
        AddPoint(g_Map, {}, 0);
        AddPoint(g_Map, {}, 1);
        AddPoint(g_Map, {}, 0).SetFlag(kRgnGpsItem);
        for (const uint8_t level : {2, 1}) {
            rgn_t& line = AddLine(g_Map, {});
            line.elements.push_back({.level = level});
            line.end_level = level;
        }

        edit();
        EXPECT_EQ(g_UndoList.back()->GetName(), name);
        EXPECT_EQ(Levels(), after);
        UndoLastAction();
        EXPECT_EQ(Levels(), before) << name;
        RedoLastAction();
        EXPECT_EQ(Levels(), after);
    }
}

TEST(MapActions, AMapWithoutLevelsGetsTwoAndAHeader) {
    InsertLevel(0);
    EXPECT_EQ(Levels(), "21/21/0 20/20/1 |");
    EXPECT_FALSE(g_Map.no_header);
}

TEST(MapActions, TextsComeBackThroughABackupInBetween) {
    SetExtraSection(g_Map.raw_sections.emplace_back("old"), "new");
    ChangeMapHeader({.Name = "Named", .other_keys = {{"Key", "Value"}}});
    InsertLevel(0);
    while (CanUndo())
        UndoLastAction();
    EXPECT_TRUE(g_Map.raw_sections.front() == "old" && g_Map.header == map_header_t());
    while (CanRedo())
        RedoLastAction();
    EXPECT_TRUE(g_Map.raw_sections.front() == "new" && g_Map.header.other_keys.at("Key") == "Value");
}

TEST(MapActions, OnlyMapsOfOneTypeSetOrOfNoneJoin) {
    map_t other;
    other.type_set = &g_HoluxTypeSet;
    EXPECT_TRUE(IsCompatibleTypeSet(other));
    g_Map = MapWithLevels();
    EXPECT_FALSE(IsCompatibleTypeSet(other));
    EXPECT_TRUE(IsCompatibleTypeSet(map_t()));
    EXPECT_TRUE(IsCompatibleTypeSet(MapWithLevels()));
}
