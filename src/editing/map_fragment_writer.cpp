#include <algorithm>
#include <span>
#include <unordered_set>

#include "core/file_writer.h"
#include "core/out_of_memory.h"
#include "core/types/type_set.h"
#include "editing/map_fragment.h"

namespace {

bool IsCopied(const selection_item_t& item) {
    return item.object && !item.object->IsDeleted() && !item.object->IsGpsItem();
}

// Calls visit for the live elements, or origins, that the item names.
template <typename Piece, typename Visit>
void VisitPieces(const counted_array<Piece>& pieces, const selection_item_t& item, Visit visit) {
    const bool whole = item.index == kWholeObject;
    const size_t end = whole ? pieces.size() : std::min<size_t>(pieces.size(), item.index + 1);
    for (size_t i = whole ? 0 : item.index; i < end; ++i) {
        if (!pieces[i].deleted)
            visit(pieces[i]);
    }
}

// Writes into a block of exactly the measured size, which cannot run out.
class CBlockOutput final : public IOutput {
public:
    explicit CBlockOutput(std::span<char> block) : block_(block) {}

    bool Write(std::string_view bytes) override {
        if (bytes.size() > block_.size() - position_)
            return false;
        position_ += bytes.copy(block_.data() + position_, bytes.size());
        return true;
    }
    bool Seek(uint32_t position) override {
        position_ = std::min<size_t>(position, block_.size());
        return true;
    }

private:
    std::span<char> block_;
    size_t position_ = 0;
};

constexpr size_t kCountSize = 4;
constexpr size_t kPointSize = 8;

size_t StringSize(std::string_view text) {
    return kCountSize + text.size();
}

// What the object's record takes, whatever the numbers of its address items and nodes.
size_t ObjectSize(const selection_item_t& item) {
    const rgn_t& object = *item.object;
    const rgn_extra_t& extra = object.ExtraOrDefault();
    constexpr size_t kFixed = 2 + 1 + 1 + 1 + 4 + 4 + 2 + kCountSize;  // type, kind, level, flags, city, zip, route
    size_t size = kFixed + StringSize(object.label) + StringSize(object.comment) + StringSize(extra.extra_text) +
                  StringSize(extra.street_desc) + StringSize(extra.house_number) + StringSize(extra.phone);
    if (object.kind == kPoint) {
        VisitPieces(object.origins, item, [&](const rgn_origin_t&) { size += 1 + kPointSize; });
        return size;
    }
    VisitPieces(object.elements, item, [&](const rgn_element_t& element) {
        size += 1 + 1 + kCountSize + element.points.size() * kPointSize;
        if (object.kind == kPolyline)
            size += kCountSize + (element.node_refs.empty() ? 0 : element.points.size() * kCountSize);
    });
    return size;
}

}  // namespace

namespace map_fragment {

class fragment_writer_t {
public:
    fragment_writer_t(const CMapFragmentWriter& fragment, IOutput& output) : fragment_(fragment), out_(output) {}

    void Write() {
        out_.PutU32(0);
        WriteHeader();
        WriteAddressItems();
        WriteList(fragment_.nodes_.Items(), [&](const rg_node_t* node) {
            out_.PutU32(node->id);
            out_.PutU8(node->external);
        });
        PutCount(std::ranges::count_if(fragment_.selection_, IsCopied));
        for (const selection_item_t& item : fragment_.selection_) {
            if (IsCopied(item))
                WriteObject(item);
        }
        WriteRestrictions();
        const uint32_t total = out_.Total();
        out_.Seek(0);
        out_.PutU32(total);
        out_.Flush();
    }

private:
    void WriteHeader() {
        const map_t& map = fragment_.map_;
        PutString(map.type_set->name);
        out_.PutU8(static_cast<uint8_t>(map.header.Elevation));
        out_.PutU16(map.header.CodePage);
        out_.PutU8(static_cast<uint8_t>(map.header.LblCoding));
        PutCount(map.levels.size());
        for (size_t i = 0; i < map.levels.size(); ++i) {
            for (const uint8_t bits : {map.levels[i].bits, map.levels[i].range_bits}) {
                out_.PutU8(bits);
                out_.WriteRepeat(kFragmentLevelPadding, '\0');
            }
            out_.PutU32(static_cast<uint32_t>(i < map.zooms.size() ? map.zooms[i] : i));
        }
    }

    void WriteAddressItems() {
        WriteList(fragment_.countries_.Items(), [&](const country_t* country) {
            PutString(country->name);
            PutString(country->abbreviation);
        });
        WriteList(fragment_.regions_.Items(), [&](const region_t* region) {
            PutString(region->name);
            PutString(region->abbreviation);
            out_.PutU32(fragment_.countries_.NumberOf(region->country));
        });
        WriteList(fragment_.cities_.Items(), [&](const city_t* city) {
            PutString(city->name);
            out_.PutU32(fragment_.regions_.NumberOf(city->region));
        });
        WriteList(fragment_.zips_.Items(), [&](const zip_t* zip) { PutString(zip->name); });
    }

    void WriteObject(const selection_item_t& item) {
        const rgn_t& object = *item.object;
        out_.PutU16(object.type_code);
        out_.PutU8(object.kind);
        out_.PutU8(object.end_level);
        out_.PutU8(object.flags);
        PutString(object.label);
        PutString(object.comment);
        WriteExtra(object.ExtraOrDefault());
        if (object.kind == kPoint) {
            WritePieces(object.origins, item, [&](const rgn_origin_t& origin) { PutPoint(origin.point); });
            return;
        }
        WritePieces(object.elements, item, [&](const rgn_element_t& element) {
            out_.PutU8(element.hole);
            WriteList(element.points, [&](point_t point) { PutPoint(point); });
            if (object.kind == kPolyline)
                WriteNodeSlots(element);
        });
    }

    void WriteRestrictions() {
        out_.PutU32(fragment_.left_behind_.restrictions);
        out_.PutU32(fragment_.left_behind_.joins);
        WriteList(fragment_.restrictions_, [&](const CMapFragmentWriter::carried_restriction_t& carried) {
            const restriction_t& restriction = *carried.restriction;
            for (const uint32_t number : {fragment_.nodes_.NumberOf(restriction.node), carried.from, carried.to,
                                          carried.via, fragment_.nodes_.NumberOf(restriction.via_end)})
                out_.PutU32(number);
            for (const bool dir : {restriction.from_dir, restriction.to_dir, restriction.via_dir})
                out_.PutU8(dir);
            for (const uint16_t place : {restriction.from_place, restriction.to_place, restriction.via_place})
                out_.PutU16(place);
            PutString(restriction.time);
            PutString(restriction.params);
        });
    }

    void WriteExtra(const rgn_extra_t& extra) {
        PutString(extra.extra_text);
        out_.PutU32(fragment_.cities_.NumberOf(extra.city));
        out_.PutU32(fragment_.zips_.NumberOf(extra.zip));
        PutString(extra.street_desc);
        PutString(extra.house_number);
        PutString(extra.phone);
        out_.PutU16(extra.route_param.bits);
    }

    void WriteNodeSlots(const rgn_element_t& element) {
        const size_t slots = element.node_refs.empty() ? 0 : element.points.size();
        PutCount(slots);
        for (size_t i = 0; i < slots; ++i)
            out_.PutU32(fragment_.nodes_.NumberOf(element.NodeAt(i)));
    }

    template <typename Piece, typename WriteRest>
    void WritePieces(const counted_array<Piece>& pieces, const selection_item_t& item, WriteRest write_rest) {
        size_t count = 0;
        VisitPieces(pieces, item, [&](const Piece&) { ++count; });
        PutCount(count);
        VisitPieces(pieces, item, [&](const Piece& piece) {
            out_.PutU8(piece.level);
            write_rest(piece);
        });
    }

    template <typename List, typename WriteItem>
    void WriteList(const List& list, WriteItem write_item) {
        PutCount(list.size());
        std::ranges::for_each(list, write_item);
    }

    void PutCount(size_t count) { out_.PutU32(static_cast<uint32_t>(count)); }
    void PutString(std::string_view text) {
        PutCount(text.size());
        out_.Write(text);
    }
    void PutPoint(point_t point) {
        out_.PutF32(point.x);
        out_.PutF32(point.y);
    }

    const CMapFragmentWriter& fragment_;
    CFileWriter out_;
};

}  // namespace map_fragment

CMapFragmentWriter::CMapFragmentWriter(const map_t& map, const selection_t& selection)
    : map_(map), selection_(selection) {
    for (const selection_item_t& item : selection_) {
        if (IsCopied(item))
            objects_size_ += ObjectSize(item);
    }
    // The block is the most of what a copy takes.
    const memory_need_t need(objects_size_);
    for (const selection_item_t& item : selection_) {
        if (IsCopied(item))
            MarkUsedItems(item);
    }
    countries_.Number(map_.countries);
    regions_.Number(map_.regions);
    cities_.Number(map_.cities);
    zips_.Number(map_.zips);
    nodes_.Number(map_.rg_nodes);
    if (!nodes_.Items().empty()) {
        FindRestrictions();
        CountJoinsLeft();
    }
}

// The restrictions are carried whose roads are all copied whole: the passes of a part of a road through a node may be
// other than the whole road's.
void CMapFragmentWriter::FindRestrictions() {
    if (map_.restrictions.empty())
        return;
    std::unordered_map<const rgn_t*, uint32_t> records;
    uint32_t record = 0;
    for (const selection_item_t& item : selection_) {
        if (!IsCopied(item))
            continue;
        if (!item.object->HasRGNodes()) {
            ++record;
            continue;
        }
        const uint32_t whole = item.index == kWholeObject ? record : kNoFragmentItem;
        if (const auto [known, added] = records.try_emplace(item.object, whole);
            !added && known->second == kNoFragmentItem)
            known->second = whole;
        ++record;
    }
    const auto record_of = [&](const rgn_t* road) {
        const auto found = road ? records.find(road) : records.end();
        return found == records.end() ? kNoFragmentItem : found->second;
    };
    for (const auto& [node, restriction] : map_.restrictions) {
        const rgn_t* roads[] = {restriction.road_from, restriction.road_to, restriction.via_road};
        const auto live = [](const rgn_t* road) { return !road || !road->IsDeleted(); };
        const auto copied = [&](const rgn_t* road) { return road && records.contains(road); };
        if (!restriction.road_from || !restriction.road_to || !std::ranges::all_of(roads, live) ||
            !std::ranges::any_of(roads, copied))
            continue;
        const carried_restriction_t carried{&restriction, record_of(roads[0]), record_of(roads[1]),
                                            record_of(roads[2])};
        const bool whole = carried.from != kNoFragmentItem && carried.to != kNoFragmentItem &&
                           (!restriction.via_road || carried.via != kNoFragmentItem);
        const bool nodes = nodes_.NumberOf(restriction.node) != kNoFragmentItem &&
                           (!restriction.via_end || nodes_.NumberOf(restriction.via_end) != kNoFragmentItem);
        if (whole && nodes)
            restrictions_.push_back(carried);
        else
            ++left_behind_.restrictions;
    }
}

// A node of the fragment that a live element left out of it also holds. Every line is looked at: a road moved on its
// own holds its nodes away from the other roads' points.
void CMapFragmentWriter::CountJoinsLeft() {
    std::unordered_set<const rgn_element_t*> copied;
    for (const selection_item_t& item : selection_) {
        if (!IsCopied(item) || item.object->kind != kPolyline)
            continue;
        VisitPieces(item.object->elements, item, [&](const rgn_element_t& element) {
            if (!element.node_refs.empty())
                copied.insert(&element);
        });
    }
    std::vector<bool> joined(nodes_.Items().size());
    for (const rgn_t& line : map_.objects[kPolyline]) {
        if (line.IsDeleted() || line.IsGpsItem())
            continue;
        for (const rgn_element_t& element : line.elements) {
            if (element.deleted || element.node_refs.empty() || copied.contains(&element))
                continue;
            for (const rg_node_t* node : element.node_refs) {
                if (const uint32_t number = nodes_.NumberOf(node); number != kNoFragmentItem)
                    joined[number] = true;
            }
        }
    }
    left_behind_.joins = static_cast<uint32_t>(std::ranges::count(joined, true));
}

void CMapFragmentWriter::MarkUsedItems(const selection_item_t& item) {
    const rgn_extra_t& extra = item.object->ExtraOrDefault();
    if (extra.city && !extra.city->IsDeleted()) {
        cities_.Mark(extra.city);
        regions_.Mark(extra.city->region);
        countries_.Mark(extra.city->region->country);
    }
    if (extra.zip && !extra.zip->IsDeleted())
        zips_.Mark(extra.zip);
    if (item.object->kind != kPolyline)
        return;
    VisitPieces(item.object->elements, item, [&](const rgn_element_t& element) {
        for (const rg_node_t* node : element.node_refs)
            nodes_.Mark(node);
    });
}

uint64_t CMapFragmentWriter::Size() const {
    constexpr size_t kHeaderFixed = kCountSize + 1 + 2 + 1 + kCountSize;  // total, units, code page, coding, levels
    constexpr size_t kLevelSize = 2 * (1 + kFragmentLevelPadding) + 4;
    constexpr size_t kNodeSize = 4 + 1;
    uint64_t size = kHeaderFixed + StringSize(map_.type_set->name) + map_.levels.size() * kLevelSize;
    size += kCountSize;
    for (const country_t* country : countries_.Items())
        size += StringSize(country->name) + StringSize(country->abbreviation);
    size += kCountSize;
    for (const region_t* region : regions_.Items())
        size += StringSize(region->name) + StringSize(region->abbreviation) + 4;
    size += kCountSize;
    for (const city_t* city : cities_.Items())
        size += StringSize(city->name) + 4;
    size += kCountSize;
    for (const zip_t* zip : zips_.Items())
        size += StringSize(zip->name);
    size += kCountSize + nodes_.Items().size() * kNodeSize;
    size += kCountSize + objects_size_;
    constexpr size_t kRestrictionFixed = 5 * 4 + 3 * 1 + 3 * 2;  // nodes and roads, directions, passes
    size += 2 * 4 + kCountSize;
    for (const carried_restriction_t& carried : restrictions_)
        size += kRestrictionFixed + StringSize(carried.restriction->time) + StringSize(carried.restriction->params);
    return size;
}

void CMapFragmentWriter::Write(std::span<char> block) const {
    CBlockOutput output(block.first(std::min<uint64_t>(block.size(), Size())));
    map_fragment::fragment_writer_t(*this, output).Write();
}

std::string WriteMapFragment(const map_t& map, const selection_t& selection) {
    const CMapFragmentWriter fragment(map, selection);
    std::string block(fragment.Size(), '\0');
    fragment.Write(block);
    return block;
}
