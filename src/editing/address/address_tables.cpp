#include "editing/address/address_tables.h"

#include "core/document.h"
#include "core/format.h"

namespace {

using cells_t = std::vector<std::string_view>;

template <typename Item, typename Cells>
address_table_t TableOf(std::list<Item>& items, cells_t columns, Cells cells_of) {
    const std::lock_guard lock(g_MapLock);
    address_table_t table{std::move(columns)};
    for (Item& item : items) {
        if (!item.IsDeleted())
            table.rows.push_back({&item, cells_of(item)});
    }
    return table;
}

template <typename Item>
std::string NameOrDash(const Item* item) {
    return std::string(item && !item->IsDeleted() ? item->name.View() : kNoAddressText);
}

}  // namespace

address_table_t CountryTable() {
    return TableOf(g_Map.countries, {"Country", "Code"}, [](const country_t& country) {
        return cells_t{country.name, country.abbreviation};
    });
}

address_table_t RegionTable() {
    return TableOf(g_Map.regions, {"Region/Province", "Code", "Country"}, [](const region_t& region) {
        return cells_t{region.name, region.abbreviation, region.country->name};
    });
}

address_table_t ZipTable() {
    return TableOf(g_Map.zips, {"Zip code"}, [](const zip_t& zip) { return cells_t{zip.name}; });
}

address_table_t HighwayTable() {
    return TableOf(g_Map.highways, {"Highway", "Region", "Country"}, [](const highway_t& highway) {
        return cells_t{highway.name, highway.region->name, highway.region->country->name};
    });
}

std::string AddressItemText(const city_t* city) {
    if (!city || city->IsDeleted())
        return std::string(kNoAddressText);
    return Format("%s (%s, %s)", city->name.CStr(), city->region->name.CStr(), city->region->country->name.CStr());
}

std::string AddressItemText(const zip_t* zip) {
    return NameOrDash(zip);
}

std::string AddressItemText(const highway_t* highway) {
    return NameOrDash(highway);
}
