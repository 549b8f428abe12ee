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

// Deletes each live item that repeats the name and parent of a known or an earlier one, and tells which one stays for
// it.
template <typename Item>
pointer_map_t<Item> DeleteDuplicates(std::list<Item>& known, std::list<Item>& items) {
    std::map<std::pair<const void*, std::string_view>, Item*> firsts;
    for (Item& item : known) {
        if (!item.IsDeleted())
            firsts.try_emplace({ParentOf(item), item.name}, &item);
    }
    pointer_map_t<Item> survivors;
    for (Item& item : items) {
        if (item.IsDeleted())
            continue;
        const auto [first, is_new] = firsts.try_emplace({ParentOf(item), item.name}, &item);
        if (!is_new) {
            item.deleted = true;
            survivors.Add(&item, first->second);
        }
    }
    return survivors;
}

}  // namespace

void ShareAddressItems(map_t& target, map_t& source) {
    const auto kept_countries = DeleteDuplicates(target.countries, source.countries);
    for (region_t& region : source.regions)
        kept_countries.Redirect(region.country);

    const auto kept_regions = DeleteDuplicates(target.regions, source.regions);
    for (city_t& city : source.cities)
        kept_regions.Redirect(city.region);
    for (highway_t& highway : source.highways)
        kept_regions.Redirect(highway.region);

    const auto kept_cities = DeleteDuplicates(target.cities, source.cities);
    const auto kept_highways = DeleteDuplicates(target.highways, source.highways);
    const auto kept_zips = DeleteDuplicates(target.zips, source.zips);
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

void map_t::MergeDuplicateAddressItems() {
    map_t nothing_known;
    ShareAddressItems(nothing_known, *this);
}
