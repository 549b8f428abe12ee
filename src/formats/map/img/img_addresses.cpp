#include "formats/map/img/img_addresses.h"

namespace {

struct table_layout_t {
    size_t field;  // In the LBL header.
    size_t record_size;
};

constexpr table_layout_t kCountries{0x1F, 3};
constexpr table_layout_t kRegions{0x2D, 5};
constexpr table_layout_t kCities{0x3B, 5};
constexpr table_layout_t kZips{0x72, 3};
constexpr table_layout_t kHighways{0x80, 6};
constexpr table_layout_t kHighwayData{0x9C, 3};

// The last field of a city's record.
constexpr uint16_t kCityParentMask = 0x3FFF;
constexpr uint16_t kCityParentIsCountry = 0x4000;
constexpr uint16_t kCityIsPoint = 0x8000;

template <typename Item>
void SetNameAndAbbreviation(Item& item, std::string_view label) {
    constexpr std::string_view kSeparator = "~[0x1d]";
    const size_t separator = label.find(kSeparator);
    item.name = label.substr(0, separator);
    if (separator != label.npos)
        item.abbreviation = label.substr(separator + kSeparator.size());
}

class address_reader_t {
public:
    address_reader_t(const img_header_t& lbl, img_labels_t& labels, map_t& map)
        : lbl_(lbl), labels_(labels), map_(map) {}

    img_addresses_t Read(progress_range_t progress) {
        ForEachRecord(kCountries, [&](byte_reader_t in) { ReadCountry(in); });
        ForEachRecord(kRegions, [&](byte_reader_t in) { ReadRegion(in); });
        const size_t city_count = lbl_.TableSize(kCities.field) / kCities.record_size;
        ForEachRecord(kCities, [&](byte_reader_t in) {
            items_.cities.push_back(ReadCity(in));
            progress.Tick(items_.cities.size(), city_count);
        });
        ForEachRecord(kZips, [&](byte_reader_t in) { Append(map_.zips, items_.zips).name = labels_.Find(in.U24()); });
        ForEachRecord(kHighwayData,
                      [&](byte_reader_t in) { highway_regions_.push_back(items_.regions.Find(in.At(1).U16())); });
        ForEachRecord(kHighways, [&](byte_reader_t in) { ReadHighway(in); });
        return std::move(items_);
    }

private:
    template <typename Read>
    void ForEachRecord(table_layout_t layout, Read read) const {
        for (byte_reader_t in = lbl_.Table(layout.field); in.Remaining() >= layout.record_size;)
            read(in.Take(layout.record_size));
    }

    template <typename Item>
    static Item& Append(std::list<Item>& list, img_items_t<Item>& numbered) {
        return *numbered.emplace_back(&list.emplace_back());
    }

    void ReadCountry(byte_reader_t& in) {
        SetNameAndAbbreviation(Append(map_.countries, items_.countries), labels_.Find(in.U24()));
    }

    void ReadRegion(byte_reader_t& in) {
        region_t& region = Append(map_.regions, items_.regions);
        region.country = items_.countries.Find(in.U16());
        region.deleted = !region.country;
        SetNameAndAbbreviation(region, labels_.Find(in.U24()));
    }

    city_t* ReadCity(byte_reader_t& in) {
        byte_reader_t name = in.Take(3);
        const uint16_t info = in.U16();
        const size_t parent = info & kCityParentMask;
        if (parent == 0)
            return nullptr;
        city_t& city = map_.cities.emplace_back();
        if (info & kCityIsPoint)
            items_.city_points.push_back({&city, name.U8(), name.U16()});
        else
            city.name = labels_.FindOptional(name.U24());

        city.region = info & kCityParentIsCountry ? UnnamedRegion(parent) : items_.regions.Find(parent);
        city.deleted = !city.region;
        if (city.deleted && (info & kCityParentIsCountry))
            LogWarning("Unexpected index of country for findable city.");
        else if (city.deleted)
            LogWarning("Unexpected index of region for findable city.");
        return &city;
    }

    // The region of the cities that lie directly in a country.
    region_t* UnnamedRegion(size_t country_number) {
        country_t* country = items_.countries.Find(country_number);
        if (!country)
            return nullptr;
        region_t*& region = unnamed_regions_[country_number];
        if (!region) {
            region = &map_.regions.emplace_back();
            region->country = country;
        }
        return region;
    }

    void ReadHighway(byte_reader_t& in) {
        highway_t& highway = Append(map_.highways, items_.highways);
        if (const uint32_t label = in.U24() & kImgOffsetMask; label != 0) {
            highway.name = labels_.Find(label);
            highway.region = highway_regions_.Find(in.U16());
        }
        highway.deleted = !highway.region;
    }

    const img_header_t& lbl_;
    img_labels_t& labels_;
    map_t& map_;
    img_addresses_t items_;
    std::map<size_t, region_t*> unnamed_regions_;  // By the country's number.
    img_items_t<region_t> highway_regions_;        // By the number of the highway data record.
};

}  // namespace

img_addresses_t ReadImgAddresses(const img_header_t& lbl, img_labels_t& labels, progress_range_t progress, map_t& map) {
    return address_reader_t(lbl, labels, map).Read(progress);
}
