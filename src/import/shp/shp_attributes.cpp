#include "import/shp/shp_attributes.h"

#include "core/text_scan.h"

namespace {

constexpr shp_attribute_info_t kAttributes[kShpAttributeCount] = {
    {"Comment", {"COMMENT"}},
    {"End level", {"ENDLEVEL", "END_LEVEL"}},
    {"Number", {"NUMBER"}},
    {"Street", {"STREET"}},
    {"City", {"CITY"}},
    {"Region", {"REGION"}},
    {"Country", {"COUNTRY"}},
    {"Zip code", {"ZIPCODE", "ZIP_CODE"}},
    {"Phone", {"PHONE", "TELEPHONE"}},
    {"Has direction", {"DIRINDICATOR", "DIR_INDICATOR"}},
    {"Speed limit", {"SPEEDLIMIT", "SPEED_LIMIT"}},
    {"Route class", {"ROUTECLASS", "ROUTE_CLASS"}},
    {"One-way", {"ONEWAY", "ONE_WAY"}},
    {"Toll", {"TOLL"}},
    {"No emergency", {"NOEMERGENCY", "NO_EMERGENCY"}},
    {"No delivery", {"NODELIVERY", "NO_DELIVERY"}},
    {"No car", {"NOCAR", "NO_CAR"}},
    {"No bus", {"NOBUS", "NO_BUS"}},
    {"No taxi", {"NOTAXI", "NO_TAXI"}},
    {"No pedestrian", {"NOPEDESTRIAN", "NO_PEDESTRIAN"}},
    {"No bicycle", {"NOBICYCLE", "NO_BICYCLE"}},
    {"No truck", {"NOTRUCK", "NO_TRUCK"}},
};

template <typename Item>
Item& FindOrAdd(Item*& known, std::list<Item>& items, const std::string& name) {
    if (!known) {
        known = &items.emplace_back();
        known->name = name;
    }
    return *known;
}

}  // namespace

std::span<const shp_attribute_info_t> ShpAttributesOf(rgn_kind_t kind) {
    return std::span(kAttributes).first(kind == kPolyline ? kShpAttributeCount : kShpHasDirection);
}

shp_bindings_t BindDefaultFields(const CDbfFile& table, rgn_kind_t kind) {
    const std::span<const shp_attribute_info_t> attributes = ShpAttributesOf(kind);
    shp_bindings_t bindings;
    for (int field = 0; field < table.GetFieldCount(); ++field) {
        const auto is_its_name = [&](std::string_view name) {
            return !name.empty() && EqualsNoCase(name, table.GetFieldName(field));
        };
        for (size_t attribute = 0; attribute < attributes.size(); ++attribute) {
            if (std::ranges::any_of(attributes[attribute].default_fields, is_its_name))
                bindings[attribute] = field;
        }
    }
    return bindings;
}

std::string shp_attr_reader_t::FieldText(uint32_t record, int field) const {
    const std::string_view text = table_.GetFieldText(record, field);
    return text.empty() ? std::string() : coding_.Transliterate(coding_.Decode(text));
}

uint32_t shp_attr_reader_t::ReadInt(uint32_t record, int attribute) const {
    return ParseUInt(table_.GetFieldText(record, bindings_[attribute])).value_or(0);
}

void shp_attr_reader_t::ApplyShpAttributes(uint32_t record, rgn_t& object) {
    object.comment = ReadText(record, kShpComment);
    object.end_level = static_cast<uint8_t>(std::min<uint32_t>(ReadInt(record, kShpEndLevel), UINT8_MAX));
    ApplyAddress(record, object);
    if (object.kind == kPolyline)
        ApplyRouting(record, object);
}

void shp_attr_reader_t::ApplyAddress(uint32_t record, rgn_t& object) {
    const auto apply_text = [&](shp_attribute_t attribute, fstring rgn_extra_t::*member) {
        if (const std::string text = ReadText(record, attribute); !text.empty())
            object.GetExtra().*member = text;
    };
    apply_text(kShpNumber, &rgn_extra_t::house_number);
    apply_text(kShpStreet, &rgn_extra_t::street_desc);
    apply_text(kShpPhone, &rgn_extra_t::phone);
    if (city_t* const city = FindOrAddCity(record))
        object.GetExtra().city = city;
    if (zip_t* const zip = FindOrAddZip(record))
        object.GetExtra().zip = zip;
}

void shp_attr_reader_t::ApplyRouting(uint32_t record, rgn_t& road) const {
    const auto read_bool = [&](int attribute) { return ReadInt(record, attribute) != 0; };
    road.SetFlag(kRgnDirIndicator, read_bool(kShpHasDirection));
    route_param_t param;
    param.Set(route_param_t::kSpeedClass, ReadInt(record, kShpSpeedLimit));
    param.Set(route_param_t::kRoadClass, ReadInt(record, kShpRouteClass));
    param.Set(route_param_t::kOneWay, read_bool(kShpOneWay));
    param.Set(route_param_t::kToll, read_bool(kShpToll));
    for (int traffic = 0; traffic < route_param_t::kAccessCount; ++traffic)
        param.Set(route_param_t::Denied(traffic), read_bool(kShpFirstDenied + traffic));
    if (param != route_param_t())
        road.GetExtra().route_param = param;
}

// A city needs a region and a country, be they nameless. A country counts only together with a region.
city_t* shp_attr_reader_t::FindOrAddCity(uint32_t record) {
    const std::string city_name = ReadText(record, kShpCity);
    if (city_name.empty())
        return nullptr;
    const std::string region_name = ReadText(record, kShpRegion);
    const std::string country_name = region_name.empty() ? "" : ReadText(record, kShpCountry);

    country_t& country = FindOrAdd(countries_[country_name], map_.countries, country_name);
    region_t& region = FindOrAdd(regions_[{&country, region_name}], map_.regions, region_name);
    city_t& city = FindOrAdd(cities_[{&region, city_name}], map_.cities, city_name);
    region.country = &country;
    city.region = &region;
    return &city;
}

zip_t* shp_attr_reader_t::FindOrAddZip(uint32_t record) {
    const std::string name = ReadText(record, kShpZip);
    return name.empty() ? nullptr : &FindOrAdd(zips_[name], map_.zips, name);
}
