// The actions on the map's countries, regions, cities, zip codes and highways. None of them changes an object: those
// that name a deleted item keep pointing at it, and have it back when the deletion is undone.
#pragma once

#include "core/address_items.h"

// The new item is the last of its list.
bool AddCountry(const fstring& name, const fstring& abbreviation);
bool AddRegion(const fstring& name, country_t& country);
bool AddCity(const fstring& name, region_t& region);
bool AddZip(const fstring& name);
bool AddHighway(const fstring& name, region_t& region);

bool RenameAddressItem(address_item_t& item, const fstring& name);
bool RenameAddressItemAbbr(country_t& country, const fstring& name, const fstring& abbreviation);
bool RenameAddressItemAbbr(region_t& region, const fstring& name, const fstring& abbreviation);

bool DeleteAddressItem(address_item_t& item);
