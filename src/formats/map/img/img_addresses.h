// The postal address items of a sub-map's LBL sub-file.
#pragma once

#include <vector>

#include "core/map.h"
#include "formats/map/img/img_file.h"
#include "formats/map/img/img_labels.h"

// The items of one kind, by their numbers in the file, which count from 1.
template <typename Item>
struct img_items_t : std::vector<Item*> {
    bool Has(size_t number) const { return number - 1 < this->size(); }
    // Null for a number without an item.
    Item* Find(size_t number) const { return Has(number) ? (*this)[number - 1] : nullptr; }
};

// A city that takes its name from an indexed point. Both numbers count from 1.
struct img_city_point_t {
    city_t* city = nullptr;
    size_t point = 0;
    size_t subdiv = 0;
};

struct img_addresses_t {
    img_items_t<country_t> countries;
    img_items_t<region_t> regions;
    img_items_t<city_t> cities;
    img_items_t<zip_t> zips;
    img_items_t<highway_t> highways;
    std::vector<img_city_point_t> city_points;
};

// Appends the items to the map's lists.
img_addresses_t ReadImgAddresses(const img_header_t& lbl, img_labels_t& labels, progress_range_t progress, map_t& map);
