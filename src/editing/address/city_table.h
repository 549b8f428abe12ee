// The document's cities as the rows of a list that asks for its cells one by one.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_items.h"

struct rgn_t;

enum city_column_t : int { kCityName, kCityRegion, kCityCountry, kCityUseCount };

// In the map's order.
std::vector<city_t*> LiveCities();
// A missing region or country has the empty name.
std::string CityCell(const city_t& city, city_column_t column);

// Sets each city's `use_count` and `indexed` from the objects that name it, deleted ones too.
void CountCityUses();

// Reorders the map's own list, which is no action: the cities keep their addresses, and equal ones their order. Names
// go by the bytes of their collation keys.
void SortCityList(city_column_t column, bool ascending, std::string (*collation_key)(const std::string& name));

// The first row from `start` on whose name is accepted; with `wrap`, failing that, the first before it.
std::optional<int> FindCityRow(std::span<city_t* const> cities, int start, bool wrap,
                               const std::function<bool(std::string_view name)>& accept);

// The live point that stands for the city in the receiver's index; null when there is none or it has no position.
rgn_t* FindCityPoint(const city_t& city);
