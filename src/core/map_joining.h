// The steps of map_t::Merge that serve on their own, to add one map's content to another and leave the rest as it is.
#pragma once

#include <map>

#include "core/map.h"
#include "core/pointer_map.h"

// The address items of a map by name and parent, kept while many maps join it one after another, so that each source
// is matched in a time of its own size and not of the map's.
class address_index_t {
public:
    explicit address_index_t(map_t& target);

    // Deletes each address item of the source that repeats one of the target, or an earlier one of its own, and
    // re-points its users. The target does not change; the source must then be moved into it, before the next Share.
    void Share(map_t& source);

private:
    template <typename Item>
    class names_t {
    public:
        explicit names_t(std::list<Item>& known);
        pointer_map_t<Item> DeleteDuplicates(std::list<Item>& items);

    private:
        std::map<std::pair<const void*, std::string_view>, Item*> firsts_;
    };

    names_t<country_t> countries_;
    names_t<region_t> regions_;
    names_t<city_t> cities_;
    names_t<highway_t> highways_;
    names_t<zip_t> zips_;
};

// The same for one source.
void ShareAddressItems(map_t& target, map_t& source);

// Countries, regions, cities, zips and highways.
void MoveAddressItems(map_t& target, map_t& source);
// Keeps the order of creation, the polygons' order by area, and the target's bounds. The polygons of both maps must be
// in order of area.
void MoveObjects(map_t& target, map_t& source) noexcept;

// Moves the source's routing nodes to the end of the target's, recounted, and gives those whose id is taken another.
// When that runs out of memory, the nodes are back where they were; Undo puts them back later. Their restrictions stay.
class node_move_t {
public:
    node_move_t(map_t& target, map_t& source);
    node_move_t(const node_move_t&) = delete;

    void Undo() noexcept;

private:
    map_t& target_;
    map_t& source_;
    uint32_t max_node_id_;
    std::list<rg_node_t>::iterator first_moved_;
    bool had_nodes_ = false;
};
