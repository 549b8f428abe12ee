#include "editing/selection_attributes.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/undo.h"
#include "formats/gpsdata/gps_items.h"
#include "support/test_maps.h"

namespace {

void Select(std::initializer_list<const char*> labels) {
    g_Selection.clear();
    for (const char* label : labels)
        g_Selection.push_back({&ObjectLabelled(g_Map, label)});
}

TEST(SelectionAttributes, PresetIsWhatTheObjectsShare) {
    g_Map = LoadSampleMap("map/town.mp");
    Select({"Ручей", "Кафе Берёзка", "Главная улица", "Гора Лысая"});
    EXPECT_EQ(SelectionCity(), &g_Map.cities.front());
    EXPECT_EQ(SelectionStreet(), "Главная улица");
    EXPECT_EQ(SelectionComment(), "");
    EXPECT_EQ(SelectionEndLevel(), 2);
    g_Selection.push_back({&ObjectLabelled(g_Map, "Аптека"), 0});
    EXPECT_EQ(SelectionZip(), &g_Map.zips.front()) << "a single origin does not count";
    g_Selection.back().index = kWholeObject;
    EXPECT_EQ(SelectionZip(), nullptr);
    EXPECT_EQ(SelectionStreet(), "");
}

TEST(SelectionAttributes, ChangesAreOneStepAndSpareOtherThings) {
    g_Map = LoadSampleMap("map/town.mp");
    Select({"Ручей", "Аптека"});
    rgn_t& waypoint = NewWaypoint(g_Map, {37.61f, 55.73f}, {}, {});
    g_Selection.push_back({&waypoint});
    SetSelectionLabel("Same");
    SetSelectionStreet("Lane");
    EXPECT_EQ(g_UndoList.size(), 2u);
    EXPECT_EQ(SelectionLabel(), "Same");
    EXPECT_EQ(waypoint.label, "");
    EXPECT_EQ(g_Selection[0].object->ExtraOrDefault().street_desc, "");
    EXPECT_EQ(g_Selection[1].object->ExtraOrDefault().street_desc, "Lane");

    ConvertSelectedGpsItems({0}, kPoint);
    ASSERT_EQ(g_Selection.size(), 4u);
    EXPECT_FALSE(g_Selection.back().object->IsGpsItem());
}

}  // namespace
