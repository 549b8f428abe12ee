// Reads the address sections of a text map, and finds the items that objects refer to by number or by name.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/map.h"
#include "formats/map/text/text_line.h"

// Views into the file.
struct address_names_t {
    std::string_view city;
    std::string_view region;
    std::string_view country;

    auto operator<=>(const address_names_t&) const = default;
};

class CAddressReader {
public:
    explicit CAddressReader(map_t& map) : map_(map) {}

    // One line of the section of that name.
    void ReadCountriesKey(const text_line_t& line);
    void ReadRegionsKey(const text_line_t& line);
    void ReadCitiesKey(const text_line_t& line);
    void ReadHighwaysKey(const text_line_t& line);
    void ReadZipCodesKey(const text_line_t& line);

    // An object's keys of those names. A bad number gets a warning and changes nothing.
    void ReadCityIdx(const text_line_t& line, city_t*& city) const;
    void ReadZipIdx(const text_line_t& line, zip_t*& zip) const;
    void ReadHighwayIdx(const text_line_t& line, highway_t*& highway) const;

    // These make the items that the map does not have yet. A city of [Cities] is not found by its name.
    city_t& CityNamed(const address_names_t& names);
    zip_t& ZipNamed(std::string_view name);

private:
    country_t& AddCountry(std::string_view name);
    region_t& AddRegion(std::string_view name);
    zip_t& AddZip(std::string_view name);
    region_t& RegionNamed(const address_names_t& names);

    map_t& map_;
    // In the file's order: the first is number 1.
    std::vector<country_t*> numbered_countries_;
    std::vector<region_t*> numbered_regions_;
    std::vector<city_t*> numbered_cities_;
    std::vector<highway_t*> numbered_highways_;
    std::vector<zip_t*> numbered_zips_;
    size_t listed_zips_ = 0;  // Those of [ZipCodes]; the ones that objects name take numbers too.

    std::map<std::string_view, country_t*> country_names_;
    std::multimap<std::string_view, region_t*> region_names_;
    std::map<address_names_t, city_t*> city_keys_;
    std::map<std::string_view, zip_t*> zip_names_;
};
