#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/address/address_actions.h"
#include "editing/address/address_tables.h"
#include "editing/address/city_table.h"
#include "editing/attribute_actions.h"
#include "editing/undo.h"
#include "support/test_maps.h"

namespace {

std::string CityNames() {
    std::string names;
    for (const city_t* city : LiveCities())
        names += CityCell(*city, kCityName) + ' ';
    return names;
}

}  // namespace

TEST(AddressItems, ADeletedCountryTakesAllBelowItOutOfTheListsAndTheFile) {
    g_Map = LoadSampleMap("map/town.mp");
    const std::string before = SaveToText(g_Map);
    const city_t* city = &g_Map.cities.front();
    RenameAddressItemAbbr(g_Map.countries.front(), "Other", "OT");
    EXPECT_EQ(g_UndoList.back()->GetName(), "rename [Россия]");
    EXPECT_EQ(AddressItemText(city), "Заречье (Северная область, Other)");

    DeleteAddressItem(g_Map.countries.front());
    EXPECT_EQ(g_UndoList.back()->GetName(), "delete [Other]");
    EXPECT_TRUE(RegionTable().rows.empty() && HighwayTable().rows.empty() && LiveCities().empty());
    EXPECT_EQ(AddressItemText(city), "-");
    EXPECT_FALSE(Contains(SaveToText(g_Map), "CityIdx"));

    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(SaveToText(g_Map), before);
}

TEST(AddressItems, SortingTheCitiesIsStableAndKeepsTheirUsers) {
    g_Map = LoadSampleMap("map/town.mp");
    for (const char* name : {"b", "a"})
        AddCity(name, g_Map.regions.front());
    DeleteObject(ObjectLabelled(g_Map, "Ёлкино"));
    CountCityUses();
    const auto bytes = [](const std::string& name) { return name; };

    SortCityList(kCityUseCount, true, bytes);
    EXPECT_EQ(CityNames(), "b a Заречье Ёлкино ");
    EXPECT_EQ(g_Map.cities.back().use_count, 3);
    SortCityList(kCityUseCount, false, bytes);
    EXPECT_EQ(CityNames(), "Заречье Ёлкино b a ");
    SortCityList(kCityName, true, bytes);
    EXPECT_EQ(CityNames(), "a b Ёлкино Заречье ");

    const std::vector<city_t*> cities = LiveCities();
    EXPECT_EQ(FindCityPoint(*cities[2]), nullptr);
    EXPECT_EQ(FindCityPoint(*cities[3]), &ObjectLabelled(g_Map, "Заречье"));
    const auto is_b = [](std::string_view name) { return name == "b"; };
    EXPECT_EQ(FindCityRow(cities, 2, true, is_b), 1);
    EXPECT_EQ(FindCityRow(cities, 2, false, is_b), std::nullopt);
}
