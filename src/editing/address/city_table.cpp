#include "editing/address/city_table.h"

#include <algorithm>
#include <tuple>

#include "core/document.h"

std::vector<city_t*> LiveCities() {
    const std::lock_guard lock(g_MapLock);
    std::vector<city_t*> cities;
    for (city_t& city : g_Map.cities) {
        if (!city.IsDeleted())
            cities.push_back(&city);
    }
    return cities;
}

std::string CityCell(const city_t& city, city_column_t column) {
    const region_t* region = city.region;
    switch (column) {
        case kCityName: return city.name.CStr();
        case kCityRegion: return region ? region->name.CStr() : "";
        case kCityCountry: return region && region->country ? region->country->name.CStr() : "";
        default: return std::to_string(city.use_count);
    }
}

void CountCityUses() {
    const std::lock_guard lock(g_MapLock);
    for (city_t& city : g_Map.cities) {
        city.use_count = 0;
        city.indexed = false;
    }
    for (const rgn_list_t& list : g_Map.objects) {
        for (const rgn_t& object : list) {
            if (city_t* city = object.ExtraOrDefault().city) {
                ++city->use_count;
                city->indexed |= object.HasFlag(kRgnCity);
            }
        }
    }
}

void SortCityList(city_column_t column, bool ascending, std::string (*collation_key)(const std::string& name)) {
    struct keyed_t {
        std::list<city_t>::iterator city;
        int32_t count = 0;
        std::string name;
    };
    const std::lock_guard lock(g_MapLock);
    std::list<city_t>& cities = g_Map.cities;
    std::vector<keyed_t> order;
    order.reserve(cities.size());
    for (auto city = cities.begin(); city != cities.end(); ++city) {
        if (column == kCityUseCount)
            order.push_back({city, city->use_count});
        else
            order.push_back({city, 0, collation_key(CityCell(*city, column))});
    }
    std::ranges::stable_sort(order, [ascending](const keyed_t& a, const keyed_t& b) {
        const auto relation = std::tie(a.count, a.name) <=> std::tie(b.count, b.name);
        return ascending ? relation < 0 : relation > 0;
    });
    for (const keyed_t& keyed : order)
        cities.splice(cities.end(), cities, keyed.city);
}

std::optional<int> FindCityRow(std::span<city_t* const> cities, int start, bool wrap,
                               const std::function<bool(std::string_view name)>& accept) {
    const std::lock_guard lock(g_MapLock);
    const int count = static_cast<int>(cities.size());
    start = std::clamp(start, 0, count);
    for (int step = 0; step < (wrap ? count : count - start); ++step) {
        if (const int row = (start + step) % count; accept(cities[row]->name))
            return row;
    }
    return std::nullopt;
}

rgn_t* FindCityPoint(const city_t& city) {
    const std::lock_guard lock(g_MapLock);
    for (rgn_t& point : g_Map.objects[kPoint]) {
        if (!point.IsDeleted() && point.HasFlag(kRgnCity) && point.ExtraOrDefault().city == &city)
            return point.origins.empty() ? nullptr : &point;
    }
    return nullptr;
}
