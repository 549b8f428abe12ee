#include "core/map_joining.h"
#include "core/pointer_map.h"

namespace {

const void* ParentOf(const address_item_t&) {
    return nullptr;
}
const void* ParentOf(const region_t& region) {
    return region.country;
}
const void* ParentOf(const city_t& city) {
    return city.region;
}
const void* ParentOf(const highway_t& highway) {
    return highway.region;
}

}  // namespace

// Deletes each live item that repeats the name and parent of a known or an earlier one, and tells which one stays for
// it. Those that stay become known.
template <typename Item>
pointer_map_t<Item> address_index_t::names_t<Item>::DeleteDuplicates(std::list<Item>& items) {
    pointer_map_t<Item> survivors;
    for (Item& item : items) {
        if (item.IsDeleted())
            continue;
        const auto [first, is_new] = firsts_.try_emplace({ParentOf(item), item.name}, &item);
        if (!is_new) {
            item.deleted = true;
            survivors.Add(&item, first->second);
        }
    }
    return survivors;
}

template <typename Item>
address_index_t::names_t<Item>::names_t(std::list<Item>& known) {
    for (Item& item : known) {
        if (!item.IsDeleted())
            firsts_.try_emplace({ParentOf(item), item.name}, &item);
    }
}

address_index_t::address_index_t(map_t& target)
    : countries_(target.countries),
      regions_(target.regions),
      cities_(target.cities),
      highways_(target.highways),
      zips_(target.zips) {}

void address_index_t::Share(map_t& source) {
    const auto kept_countries = countries_.DeleteDuplicates(source.countries);
    for (region_t& region : source.regions)
        kept_countries.Redirect(region.country);

    const auto kept_regions = regions_.DeleteDuplicates(source.regions);
    for (city_t& city : source.cities)
        kept_regions.Redirect(city.region);
    for (highway_t& highway : source.highways)
        kept_regions.Redirect(highway.region);

    const auto kept_cities = cities_.DeleteDuplicates(source.cities);
    const auto kept_highways = highways_.DeleteDuplicates(source.highways);
    const auto kept_zips = zips_.DeleteDuplicates(source.zips);
    if (kept_cities.IsEmpty() && kept_highways.IsEmpty() && kept_zips.IsEmpty())
        return;
    source.ForEachLiveObject([&](rgn_t& object) {
        if (!object.extra)
            return;
        kept_cities.Redirect(object.extra->city);
        kept_highways.Redirect(object.extra->highway);
        kept_zips.Redirect(object.extra->zip);
    });
}

void ShareAddressItems(map_t& target, map_t& source) {
    address_index_t(target).Share(source);
}

void map_t::MergeDuplicateAddressItems() {
    map_t nothing_known;
    ShareAddressItems(nothing_known, *this);
}
