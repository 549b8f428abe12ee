#include "core/byte_reader.h"
#include "core/types/type_set.h"
#include "editing/map_fragment.h"

namespace {

constexpr size_t kPointSize = 8;
// Elements name their level in a byte.
constexpr size_t kMaxLevels = UINT8_MAX;
// Flags that no copied object has.
constexpr uint8_t kForbiddenFlags = kRgnDeleted | kRgnGpsItem | kRgnGpsRoute;

template <typename Item>
Item* ItemAt(const std::vector<Item*>& items, uint32_t index) {
    return index < items.size() ? items[index] : nullptr;
}

class fragment_reader_t {
public:
    fragment_reader_t(byte_reader_t in, map_t& map) : in_(in), map_(map) {}

    bool Read() {
        ReadHeader();
        ReadAddressItems();
        ReadList([&] {
            nodes_.push_back(&map_.AddRGNode(in_.U32()));
            nodes_.back()->external = in_.U8() != 0;
        });
        ReadList([&] { ReadObject(); });
        SortRgnListByArea(map_.objects[kPolygon]);
        // What earlier versions write ends here.
        if (!in_.AtEnd()) {
            left_behind_.restrictions = in_.U32();
            left_behind_.joins = in_.U32();
            ReadList([&] { ReadRestriction(); });
        }
        return !in_.Failed();
    }

    const left_behind_t& LeftBehind() const { return left_behind_; }

private:
    void ReadHeader() {
        map_.no_header = false;
        map_.type_set = &FindTypeSet(ReadString());
        map_.header.Elevation = in_.U8() == kFeet ? kFeet : kMetres;
        map_.header.CodePage = in_.U16();
        map_.header.LblCoding = in_.U8();
        ReadList([&] {
            map_.levels.push_back({.bits = ReadPaddedByte(), .range_bits = ReadPaddedByte()});
            map_.zooms.push_back(in_.I32());
            if (map_.levels.size() > kMaxLevels)
                in_.Fail();
        });
    }

    void ReadAddressItems() {
        ReadList([&] {
            country_t& country = ReadNamedItem(map_.countries, countries_);
            country.abbreviation = ReadString();
        });
        ReadList([&] {
            region_t& region = ReadNamedItem(map_.regions, regions_);
            region.abbreviation = ReadString();
            region.country = ItemAt(countries_, in_.U32());
        });
        ReadList([&] {
            city_t& city = ReadNamedItem(map_.cities, cities_);
            city.region = ItemAt(regions_, in_.U32());
        });
        ReadList([&] { ReadNamedItem(map_.zips, zips_); });
    }

    void ReadObject() {
        const uint16_t code = in_.U16();
        const uint8_t kind = in_.U8();
        const uint8_t end_level = in_.U8();
        const uint8_t flags = in_.U8();
        if (kind >= kKindCount || (flags & kForbiddenFlags))
            return in_.Fail();

        rgn_t& object = map_.NewRgn(static_cast<rgn_kind_t>(kind));
        objects_.push_back(&object);
        object.SetType(*map_.type_set, code, static_cast<rgn_kind_t>(kind));
        object.end_level = end_level;
        object.flags = flags;
        object.label = ReadString();
        object.comment = ReadString();
        ReadExtra(object);
        if (kind == kPoint)
            ReadList([&] { object.origins.push_back(ReadOrigin()); });
        else
            ReadList([&] { object.elements.push_back(ReadElement(kind == kPolyline)); });
        object.Refresh(map_, false);
    }

    void ReadRestriction() {
        rg_node_t* node = ItemAt(nodes_, in_.U32());
        rgn_t* from = Road(in_.U32());
        rgn_t* to = Road(in_.U32());
        const uint32_t via_record = in_.U32();
        const uint32_t via_end_number = in_.U32();
        rgn_t* via = via_record == kNoFragmentItem ? nullptr : Road(via_record);
        rg_node_t* via_end = ItemAt(nodes_, via_end_number);
        if (!node || !from || !to || (via_record != kNoFragmentItem) != (via_end_number != kNoFragmentItem) ||
            (via_record != kNoFragmentItem && (!via || !via_end)))
            return in_.Fail();
        restriction_t& restriction = map_.AddRestriction(*node);
        restriction.road_from = from;
        restriction.road_to = to;
        restriction.via_road = via;
        restriction.via_end = via_end;
        for (bool* dir : {&restriction.from_dir, &restriction.to_dir, &restriction.via_dir})
            *dir = in_.U8() != 0;
        for (uint16_t* place : {&restriction.from_place, &restriction.to_place, &restriction.via_place})
            *place = in_.U16();
        restriction.time = ReadString();
        restriction.params = ReadString();
    }

    // A polyline's record; null, failing, for any other.
    rgn_t* Road(uint32_t record) {
        rgn_t* road = ItemAt(objects_, record);
        if (!road || road->kind != kPolyline)
            in_.Fail();
        return in_.Failed() ? nullptr : road;
    }

    // The object gets its record of extras only for a value that is set.
    void ReadExtra(rgn_t& object) {
        const auto read_text = [&](fstring rgn_extra_t::*field) {
            if (const std::string_view text = ReadString(); !text.empty())
                object.GetExtra().*field = text;
        };
        read_text(&rgn_extra_t::extra_text);
        if (city_t* city = ItemAt(cities_, in_.U32()))
            object.GetExtra().city = city;
        if (zip_t* zip = ItemAt(zips_, in_.U32()))
            object.GetExtra().zip = zip;
        read_text(&rgn_extra_t::street_desc);
        read_text(&rgn_extra_t::house_number);
        read_text(&rgn_extra_t::phone);
        if (const uint16_t bits = in_.U16())
            object.GetExtra().route_param.bits = bits;
    }

    rgn_origin_t ReadOrigin() {
        const uint8_t level = in_.U8();
        return {.point = ReadPoint(), .level = level};
    }

    rgn_element_t ReadElement(bool has_slots) {
        rgn_element_t element;
        element.level = in_.U8();
        element.hole = in_.U8() != 0;
        element.points.resize(ReadCount(kPointSize));
        for (point_t& point : element.points)
            point = ReadPoint();

        const uint32_t slots = has_slots ? in_.U32() : 0;
        if (slots == element.points.size())
            element.node_refs.resize(slots);
        else if (slots != 0)
            in_.Fail();
        for (rg_node_t*& slot : element.node_refs)
            SetNodeRef(slot, ItemAt(nodes_, in_.U32()));
        return element;
    }

    template <typename Item>
    Item& ReadNamedItem(std::list<Item>& list, std::vector<Item*>& by_number) {
        Item& item = list.emplace_back();
        item.name = ReadString();
        by_number.push_back(&item);
        return item;
    }

    // Nothing is allocated ahead, so a false count ends with the bytes.
    template <typename ReadItem>
    void ReadList(ReadItem read_item) {
        for (uint32_t left = in_.U32(); left > 0 && !in_.Failed(); --left)
            read_item();
    }

    size_t ReadCount(size_t item_size) {
        const uint32_t count = in_.U32();
        if (count > in_.Remaining() / item_size)
            in_.Fail();
        return in_.Failed() ? 0 : count;
    }

    point_t ReadPoint() {
        const point_t point{in_.F32(), in_.F32()};
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            in_.Fail();
        return in_.Failed() ? point_t() : point;
    }

    uint8_t ReadPaddedByte() {
        const uint8_t value = in_.U8();
        in_.Skip(kFragmentLevelPadding);
        return value;
    }

    std::string_view ReadString() { return in_.Bytes(in_.U32()); }

    byte_reader_t in_;
    map_t& map_;
    std::vector<country_t*> countries_;
    std::vector<region_t*> regions_;
    std::vector<city_t*> cities_;
    std::vector<zip_t*> zips_;
    std::vector<rg_node_t*> nodes_;
    std::vector<rgn_t*> objects_;
    left_behind_t left_behind_;
};

}  // namespace

bool ReadMapFragment(std::string_view block, map_t& map, left_behind_t* left_behind) {
    const uint32_t total_size = byte_reader_t(block).U32();
    byte_reader_t in = byte_reader_t(block).Take(total_size);
    in.Skip(sizeof total_size);
    fragment_reader_t reader(in, map);
    if (!reader.Read())
        return false;
    if (left_behind)
        *left_behind = reader.LeftBehind();
    return true;
}
