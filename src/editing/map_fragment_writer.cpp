#include <unordered_map>

#include "core/file_writer.h"
#include "core/types/type_set.h"
#include "editing/map_fragment.h"

namespace {

// The items of one list of the map that the fragment needs, numbered in the order of that list.
template <typename Item>
class used_items_t {
public:
    void Mark(const Item* item) {
        if (item)
            numbers_.try_emplace(item, kNoFragmentItem);
    }
    void Number(const std::list<Item>& all) {
        for (auto item = all.begin(); item != all.end() && items_.size() < numbers_.size(); ++item) {
            if (const auto marked = numbers_.find(&*item); marked != numbers_.end()) {
                marked->second = static_cast<uint32_t>(items_.size());
                items_.push_back(&*item);
            }
        }
    }

    const std::vector<const Item*>& Items() const { return items_; }
    uint32_t NumberOf(const Item* item) const {
        const auto found = item ? numbers_.find(item) : numbers_.end();
        return found == numbers_.end() ? kNoFragmentItem : found->second;
    }

private:
    std::unordered_map<const Item*, uint32_t> numbers_;
    std::vector<const Item*> items_;
};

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

class fragment_writer_t {
public:
    fragment_writer_t(const map_t& map, const selection_t& selection, IOutput& output)
        : map_(map), selection_(selection), out_(output) {}

    void Write() {
        NumberUsedItems();
        out_.PutU32(0);
        WriteHeader();
        WriteAddressItems();
        WriteList(nodes_.Items(), [&](const rg_node_t* node) {
            out_.PutU32(node->id);
            out_.PutU8(node->external);
        });
        PutCount(std::ranges::count_if(selection_, IsCopied));
        for (const selection_item_t& item : selection_) {
            if (IsCopied(item))
                WriteObject(item);
        }
        const uint32_t total = out_.Total();
        out_.Seek(0);
        out_.PutU32(total);
        out_.Flush();
    }

private:
    void MarkUsedItems(const selection_item_t& item) {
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

    void NumberUsedItems() {
        for (const selection_item_t& item : selection_) {
            if (IsCopied(item))
                MarkUsedItems(item);
        }
        countries_.Number(map_.countries);
        regions_.Number(map_.regions);
        cities_.Number(map_.cities);
        zips_.Number(map_.zips);
        nodes_.Number(map_.rg_nodes);
    }

    void WriteHeader() {
        PutString(map_.type_set->name);
        out_.PutU8(static_cast<uint8_t>(map_.header.Elevation));
        out_.PutU16(map_.header.CodePage);
        out_.PutU8(static_cast<uint8_t>(map_.header.LblCoding));
        PutCount(map_.levels.size());
        for (size_t i = 0; i < map_.levels.size(); ++i) {
            for (const uint8_t bits : {map_.levels[i].bits, map_.levels[i].range_bits}) {
                out_.PutU8(bits);
                out_.WriteRepeat(kFragmentLevelPadding, '\0');
            }
            out_.PutU32(static_cast<uint32_t>(i < map_.zooms.size() ? map_.zooms[i] : i));
        }
    }

    void WriteAddressItems() {
        WriteList(countries_.Items(), [&](const country_t* country) {
            PutString(country->name);
            PutString(country->abbreviation);
        });
        WriteList(regions_.Items(), [&](const region_t* region) {
            PutString(region->name);
            PutString(region->abbreviation);
            out_.PutU32(countries_.NumberOf(region->country));
        });
        WriteList(cities_.Items(), [&](const city_t* city) {
            PutString(city->name);
            out_.PutU32(regions_.NumberOf(city->region));
        });
        WriteList(zips_.Items(), [&](const zip_t* zip) { PutString(zip->name); });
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

    void WriteExtra(const rgn_extra_t& extra) {
        PutString(extra.extra_text);
        out_.PutU32(cities_.NumberOf(extra.city));
        out_.PutU32(zips_.NumberOf(extra.zip));
        PutString(extra.street_desc);
        PutString(extra.house_number);
        PutString(extra.phone);
        out_.PutU16(extra.route_param.bits);
    }

    void WriteNodeSlots(const rgn_element_t& element) {
        const size_t slots = element.node_refs.empty() ? 0 : element.points.size();
        PutCount(slots);
        for (size_t i = 0; i < slots; ++i)
            out_.PutU32(nodes_.NumberOf(element.NodeAt(i)));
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

    const map_t& map_;
    const selection_t& selection_;
    CFileWriter out_;
    used_items_t<country_t> countries_;
    used_items_t<region_t> regions_;
    used_items_t<city_t> cities_;
    used_items_t<zip_t> zips_;
    used_items_t<rg_node_t> nodes_;
};

}  // namespace

std::string WriteMapFragment(const map_t& map, const selection_t& selection) {
    CMemoryOutput block;
    fragment_writer_t(map, selection, block).Write();
    return block.Bytes();
}
