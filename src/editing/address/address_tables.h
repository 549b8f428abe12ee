// The document's address items as the dialogs show them: in tables, and one at a time. The cities, of which there may
// be tens of thousands, have a table of their own in city_table.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/address_items.h"

constexpr std::string_view kNoAddressText = "-";

// The cells are views of the items' own texts.
struct address_row_t {
    address_item_t* item;
    std::vector<std::string_view> cells;
};

// The live items, in the map's order.
struct address_table_t {
    std::vector<std::string_view> columns;
    std::vector<address_row_t> rows;
};

address_table_t CountryTable();
address_table_t RegionTable();
address_table_t ZipTable();
address_table_t HighwayTable();

// "City (Region, Country)", or the name alone; kNoAddressText for null and for a deleted item.
std::string AddressItemText(const city_t* city);
std::string AddressItemText(const zip_t* zip);
std::string AddressItemText(const highway_t* highway);
