// Selected objects as they travel through the clipboard, with the address items and routing nodes that they use.
//
// Numbers are little-endian and packed; a string or a list is led by its 32-bit count. The fields, in order:
//   the total size, the type set's name, the elevation unit (8 bits), the code page (16), the label coding (8);
//   levels: bits and range bits (8 each, padded to 32), the zoom;
//   countries: name, abbreviation;  regions: name, abbreviation, country;  cities: name, region;  zips: name;
//   nodes: id, external (8);
//   objects: type (16), kind, end level, flags (8 each), label, comment, extra text, city, zip, street, house number,
//     phone, route parameters (16), and a list of
//       for a point: level (8), x, y;
//       else: level, hole (8 each), a list of x, y; and for a polyline a list of nodes, empty or one for each point.
// One item names another by its position in the fragment's list. What follows the objects is read by later versions
// alone, and may be missing:
//   what stays behind: the number of turn restrictions, and of nodes joined to roads, that the copy leaves out;
//   restrictions: node, road from, road to, via road, via road's end, the directions (8 each) and passes (16 each) of
//     the road from, the road to and the via road, time, RestrParam. A road is the position of its object's record,
//     and the via road and its end are none for a turn at one node.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document.h"

constexpr uint32_t kNoFragmentItem = UINT32_MAX;
constexpr size_t kFragmentLevelPadding = 3;

namespace map_fragment {

class fragment_writer_t;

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

}  // namespace map_fragment

// What a copy of roads leaves out: the restrictions that name a road left out, or only part of a copied one, and the
// nodes at which a copied road meets one that is not copied.
struct left_behind_t {
    uint32_t restrictions = 0;
    uint32_t joins = 0;
};

// The fragment of one object for each selected item that is live map data. It is measured before it is written, so
// that a copy can take all of its memory before it changes anything.
class CMapFragmentWriter {
public:
    // Numbers the address items and nodes that the objects use. Names what the copy needs, as it may run out here.
    CMapFragmentWriter(const map_t& map, const selection_t& selection);

    // In bytes.
    uint64_t Size() const;
    // Into a block of at least that size; it cannot fail.
    void Write(std::span<char> block) const;

private:
    friend class map_fragment::fragment_writer_t;

    // A restriction that the fragment carries, and the positions of its roads' records.
    struct carried_restriction_t {
        const restriction_t* restriction;
        uint32_t from;
        uint32_t to;
        uint32_t via;
    };

    void MarkUsedItems(const selection_item_t& item);
    void FindRestrictions();
    void CountJoinsLeft();

    const map_t& map_;
    const selection_t& selection_;
    uint64_t objects_size_ = 0;
    map_fragment::used_items_t<country_t> countries_;
    map_fragment::used_items_t<region_t> regions_;
    map_fragment::used_items_t<city_t> cities_;
    map_fragment::used_items_t<zip_t> zips_;
    map_fragment::used_items_t<rg_node_t> nodes_;
    std::vector<carried_restriction_t> restrictions_;
    left_behind_t left_behind_;
};

std::string WriteMapFragment(const map_t& map, const selection_t& selection);
// Fills an empty map, and tells what the copy left behind. False for a damaged block; bytes beyond the total size do
// not matter.
bool ReadMapFragment(std::string_view block, map_t& map, left_behind_t* left_behind = nullptr);
