#include "editing/properties/map_statistics.h"

#include <algorithm>

#include "core/types/type_set.h"

namespace {

size_t CountLinks(const rgn_element_t& element) {
    const size_t slots = std::min(element.points.size(), element.node_refs.size());
    const size_t nodes = slots - std::count(element.node_refs.begin(), element.node_refs.begin() + slots, nullptr);
    return nodes > 0 ? nodes - 1 : 0;
}

// False when nothing of the object shows on the level.
bool CountPieces(const rgn_t& object, int level, map_statistics_t& statistics) {
    const auto counts = [&](const auto& piece) {
        return !piece.deleted &&
               (level == kAnyLevel || piece.level == level || (piece.level <= level && level <= object.end_level));
    };
    const size_t origins = std::ranges::count_if(object.origins, counts);
    statistics.vertices += origins;
    bool shows = origins > 0;
    for (const rgn_element_t& element : object.elements) {
        if (!counts(element))
            continue;
        shows = true;
        statistics.vertices += element.points.size();
        statistics.max_element_vertices = std::max(statistics.max_element_vertices, element.points.size());
        statistics.routing_links += CountLinks(element);
    }
    return shows;
}

}  // namespace

map_statistics_t CollectMapStatistics(map_t& map, int level) {
    map_statistics_t statistics;
    const type_set_t& set = *map.type_set;
    std::vector<type_statistics_t> known;
    for (const rgn_type_t& type : set.types)
        known.push_back({&type, type.code, type.kind});
    std::map<uint32_t, type_statistics_t> unknown;
    const auto row_of = [&](const rgn_t& object) -> type_statistics_t& {
        // An object may still have the record of the set that the map had before.
        if (const rgn_type_t* type = object.GetType(); type && !type->generic && type->owner == &set)
            return known[type->index];
        const type_statistics_t first{&set.Generic(), object.type_code, object.kind};
        return unknown.try_emplace(TypeKey(object.type_code, object.kind), first).first->second;
    };

    map.ForEachLiveObject([&](const rgn_t& object) {
        if (object.IsGpsItem() || !CountPieces(object, level, statistics))
            return;
        statistics.max_object_elements = std::max(statistics.max_object_elements, object.elements.size());
        ++statistics.objects[object.IsPolyline() || object.IsPolygon() ? object.kind : kPoint];
        type_statistics_t& row = row_of(object);
        ++row.count;
        row.source_bytes += std::max(0, object.source_end - object.source_start);
    });
    std::ranges::copy_if(known, std::back_inserter(statistics.types), [](const auto& row) { return row.count > 0; });
    for (const auto& [key, row] : unknown)
        statistics.types.push_back(row);

    map.RefreshRGNodes(true);
    statistics.routing_nodes =
        std::ranges::count_if(map.rg_nodes, [](const auto& node) { return node.ref_count != 0; });
    statistics.restrictions =
        std::ranges::count_if(map.restrictions, [](const auto& entry) { return entry.second.IsValid(); });
    return statistics;
}
