#include "formats/map/text/address_reader.h"

#include "formats/map/text/text_format.h"

namespace {

// The log limits each text by itself, so every key has warnings of its own.
struct numbered_key_t {
    std::string_view word;
    const char* bad_index = nullptr;
    const char* bad_value = nullptr;
    const char* no_value = bad_value;
};

constexpr numbered_key_t kCountry{"Country", "Unexpected index of 'Country'."};
constexpr numbered_key_t kRegion{"Region", "Unexpected index of 'Region'."};
constexpr numbered_key_t kCity{"City", "Unexpected index of 'City'."};
constexpr numbered_key_t kHighway{"Highway", "Unexpected index of 'Highway'."};
constexpr numbered_key_t kZipCode{"ZipCode", "Unexpected index of 'ZipCode'."};
constexpr numbered_key_t kCountryIdx{"CountryIdx", "Unexpected index of 'CountryIdx'.",
                                     "Unexpected value of 'CountryIdx'."};
constexpr numbered_key_t kRegionIdx{"RegionIdx", "Unexpected index of 'RegionIdx'.",
                                    "Unexpected value of 'RegionIdx'."};
constexpr numbered_key_t kCityIdx{.bad_value = "Unexpected value of 'CityIdx'.",
                                  .no_value = "Decimal expected for 'CityIdx'."};
constexpr numbered_key_t kZipIdx{.bad_value = "Unexpected value of 'ZipIdx'.",
                                 .no_value = "Decimal expected for 'ZipIdx'."};
constexpr numbered_key_t kHighwayIdx{.bad_value = "Unexpected value of 'HighwayIdx'.",
                                     .no_value = "Decimal expected for 'HighwayIdx'."};

// Whether the line defines the item that comes after `count` others.
bool IsNextItem(const text_line_t& line, const numbered_key_t& key, size_t count) {
    if (!line.Is(key.word))
        return false;
    const bool is_next = ParseUInt(line.After(key.word)) == count + 1;
    if (!is_next)
        LogWarningAt(line.offset, key.bad_index);
    return is_next;
}

template <typename Item>
void ReadReference(const text_line_t& line, const numbered_key_t& key, const std::vector<Item*>& items, Item*& item) {
    const std::optional<uint32_t> number = line.Unsigned();
    if (number && *number >= 1 && *number <= items.size())
        item = items[*number - 1];
    else
        LogWarningAt(line.offset, number ? key.bad_value : key.no_value);
}

// The line that names an item's parent goes to the last item read, whatever its own index says.
template <typename Item, typename Parent>
void ReadParent(const text_line_t& line, const numbered_key_t& key, const std::vector<Item*>& items,
                const std::vector<Parent*>& parents, Parent* Item::*parent) {
    if (items.empty() || ParseUInt(line.After(key.word)) != items.size())
        LogWarningAt(line.offset, key.bad_index);
    if (!items.empty())
        ReadReference(line, key, parents, items.back()->*parent);
}

template <typename Item>
Item& AddItem(std::list<Item>& items, std::string_view name) {
    Item& item = items.emplace_back();
    item.name = name;
    return item;
}

struct abbreviated_name_t {
    std::string_view name;
    std::string_view abbreviation;
};

abbreviated_name_t SplitName(std::string_view text) {
    const size_t mark = text.find(kAbbreviationMark);
    if (mark == text.npos)
        return {text, {}};
    return {text.substr(0, mark), text.substr(mark + kAbbreviationMark.size())};
}

}  // namespace

void CAddressReader::ReadCountriesKey(const text_line_t& line) {
    if (IsNextItem(line, kCountry, numbered_countries_.size())) {
        const auto [name, abbreviation] = SplitName(line.Text());
        numbered_countries_.emplace_back(&AddCountry(name))->abbreviation = abbreviation;
    }
}

void CAddressReader::ReadRegionsKey(const text_line_t& line) {
    if (IsNextItem(line, kRegion, numbered_regions_.size())) {
        const auto [name, abbreviation] = SplitName(line.Text());
        numbered_regions_.emplace_back(&AddRegion(name))->abbreviation = abbreviation;
    } else if (line.Is(kCountryIdx.word)) {
        ReadParent(line, kCountryIdx, numbered_regions_, numbered_countries_, &region_t::country);
    }
}

void CAddressReader::ReadCitiesKey(const text_line_t& line) {
    if (IsNextItem(line, kCity, numbered_cities_.size()))
        numbered_cities_.push_back(&AddItem(map_.cities, line.Text()));
    else if (line.Is(kRegionIdx.word))
        ReadParent(line, kRegionIdx, numbered_cities_, numbered_regions_, &city_t::region);
}

void CAddressReader::ReadHighwaysKey(const text_line_t& line) {
    if (IsNextItem(line, kHighway, numbered_highways_.size()))
        numbered_highways_.push_back(&AddItem(map_.highways, line.Text()));
    else if (line.Is(kRegionIdx.word))
        ReadParent(line, kRegionIdx, numbered_highways_, numbered_regions_, &highway_t::region);
}

void CAddressReader::ReadZipCodesKey(const text_line_t& line) {
    if (IsNextItem(line, kZipCode, listed_zips_)) {
        AddZip(line.Text());
        ++listed_zips_;
    }
}

void CAddressReader::ReadCityIdx(const text_line_t& line, city_t*& city) const {
    ReadReference(line, kCityIdx, numbered_cities_, city);
}

void CAddressReader::ReadZipIdx(const text_line_t& line, zip_t*& zip) const {
    ReadReference(line, kZipIdx, numbered_zips_, zip);
}

void CAddressReader::ReadHighwayIdx(const text_line_t& line, highway_t*& highway) const {
    ReadReference(line, kHighwayIdx, numbered_highways_, highway);
}

country_t& CAddressReader::AddCountry(std::string_view name) {
    country_t& country = AddItem(map_.countries, name);
    country_names_.emplace(name, &country);
    return country;
}

region_t& CAddressReader::AddRegion(std::string_view name) {
    region_t& region = AddItem(map_.regions, name);
    region_names_.emplace(name, &region);
    return region;
}

zip_t& CAddressReader::AddZip(std::string_view name) {
    zip_t& zip = AddItem(map_.zips, name);
    numbered_zips_.push_back(&zip);
    zip_names_.emplace(name, &zip);
    return zip;
}

region_t& CAddressReader::RegionNamed(const address_names_t& names) {
    const auto known = country_names_.find(names.country);
    country_t& country = known != country_names_.end() ? *known->second : AddCountry(names.country);
    for (auto [found, end] = region_names_.equal_range(names.region); found != end; ++found) {
        if (found->second->country == &country)
            return *found->second;
    }
    region_t& region = AddRegion(names.region);
    region.country = &country;
    return region;
}

city_t& CAddressReader::CityNamed(const address_names_t& names) {
    city_t*& city = city_keys_[names];
    if (!city) {
        city = &AddItem(map_.cities, names.city);
        city->region = &RegionNamed(names);
    }
    return *city;
}

zip_t& CAddressReader::ZipNamed(std::string_view name) {
    const auto known = zip_names_.find(name);
    return known != zip_names_.end() ? *known->second : AddZip(name);
}
