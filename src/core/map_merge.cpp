#include "core/map_merge.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/map_joining.h"
#include "core/numeric.h"
#include "core/pointer_map.h"
#include "core/types/type_set.h"
#include "geometry/predicates.h"

namespace {

// Calls visit(element, point index) for each point of a polyline, deleted or not, that holds an external node.
template <typename Visit>
void ForEachExternalPoint(map_t& map, Visit visit) {
    for (rgn_t& polyline : map.objects[kPolyline]) {
        for (rgn_element_t& element : polyline.elements) {
            for (size_t i = 0; i < std::min(element.node_refs.size(), element.points.size()); ++i) {
                if (element.node_refs[i] && element.node_refs[i]->external)
                    visit(element, i);
            }
        }
    }
}

// The external nodes of a map by position, in rows as high as the widest tolerance.
class external_nodes_t {
public:
    explicit external_nodes_t(map_t& map) : x_scale_(map.x_scale) {
        ForEachExternalPoint(map, [&](const rgn_element_t& element, size_t i) {
            if (element.level >= map.levels.size())
                return;
            const float grid_unit = std::ldexp(360.0f, -map.levels[element.level].bits);
            entries_.push_back({element.points[i], grid_unit, element.node_refs[i], entries_.size()});
            reach_ = std::max(reach_, 2.0 * grid_unit);
        });
        std::ranges::sort(entries_, {}, [this](const entry_t& entry) { return KeyOf(entry); });
    }

    // Of the nodes within one grid unit of their level, the first in the order of the map's lines.
    rg_node_t* FindNodeAt(point_t point) const {
        if (entries_.empty())
            return nullptr;
        const entry_t* first = nullptr;
        const double x_reach = reach_ / std::abs(x_scale_);
        for (int64_t row = RowOf(point) - 1; row <= RowOf(point) + 1; ++row) {
            auto entry = std::ranges::lower_bound(entries_, key_t{row, point.x - x_reach}, {},
                                                  [this](const entry_t& e) { return KeyOf(e); });
            for (; entry != entries_.end() && KeyOf(*entry) <= key_t{row, point.x + x_reach}; ++entry) {
                if ((!first || entry->order < first->order) &&
                    PointsNear(entry->point, point, entry->tolerance, x_scale_))
                    first = &*entry;
            }
        }
        return first ? first->node : nullptr;
    }

private:
    struct entry_t {
        point_t point;
        float tolerance;
        rg_node_t* node;
        size_t order;
    };
    using key_t = std::pair<int64_t, double>;

    int64_t RowOf(point_t point) const { return FloorDoubleToInt(point.y / reach_); }
    key_t KeyOf(const entry_t& entry) const { return {RowOf(entry.point), entry.point.x}; }

    std::vector<entry_t> entries_;
    float x_scale_;
    double reach_ = 0;
};

// Where the source's lines meet the target's external nodes. Finding them takes memory; joining them takes none.
class node_joins_t {
public:
    node_joins_t(map_t& target, map_t& source) {
        if (target.rg_nodes.empty() || source.rg_nodes.empty())
            return;
        const external_nodes_t nodes(target);
        ForEachExternalPoint(source, [&](rgn_element_t& element, size_t i) {
            if (rg_node_t* joined = nodes.FindNodeAt(element.points[i]))
                joins_.push_back({&element.node_refs[i], element.node_refs[i], joined});
        });
    }

    // Changes the source alone: the target's nodes are counted again before they are used.
    void PointLines() const noexcept {
        for (const join_t& join : joins_)
            SetNodeRef(*join.slot, join.node);
    }

    // The restrictions at the source's nodes that are joined go over to the target's, and so do the ends of via roads
    // there; the nodes' scratch links name their joins meanwhile.
    void MoveRestrictions(map_t& target, map_t& source) const noexcept {
        for (auto& [node, restriction] : source.restrictions) {
            if (restriction.via_end)
                restriction.via_end->link = nullptr;
        }
        for (const join_t& join : joins_)
            join.old_node->link = join.node;
        for (auto& [node, restriction] : source.restrictions) {
            if (restriction.via_end && restriction.via_end->link)
                restriction.via_end = restriction.via_end->link;
        }
        for (const join_t& join : joins_) {
            for (auto entry = source.restrictions.find(join.old_node);
                 entry != source.restrictions.end() && entry->first == join.old_node;
                 entry = source.restrictions.find(join.old_node)) {
                auto moved = source.restrictions.extract(entry);
                moved.key() = join.node;
                moved.mapped().node = join.node;
                target.restrictions.insert(std::move(moved));
            }
        }
    }

private:
    struct join_t {
        rg_node_t** slot;
        rg_node_t* old_node;
        rg_node_t* node;
    };
    std::vector<join_t> joins_;
};

// The levels of both maps, and where each map's objects go among them. Planning takes memory; applying takes none, so
// that the levels, the zooms and the objects' level numbers change together or not at all.
class level_merge_t {
public:
    level_merge_t(const map_t& a, const map_t& b) : sides_{{a}, {b}} {
        map_levels_t levels;
        std::vector<int32_t> zooms;
        for (int bits; (bits = std::max(sides_[0].Bits(), sides_[1].Bits())) >= 0;) {
            const size_t merged = levels.size();
            for (side_t& side : sides_) {
                if (side.Bits() != bits)
                    continue;
                const size_t old = side.new_levels.size();
                const int32_t zoom = old < side.map.zooms.size() ? side.map.zooms[old] : static_cast<int32_t>(merged);
                if (levels.size() == merged) {
                    levels.push_back(side.map.levels[old]);
                    zooms.push_back(zoom);
                }
                zooms.back() = std::min(zooms.back(), zoom);
                side.new_levels.push_back(static_cast<uint8_t>(merged));
            }
        }
        for (side_t& side : sides_) {
            side.levels = levels;
            side.zooms = zooms;
        }
    }

    void Apply(map_t& a, map_t& b) noexcept {
        for (const auto& [side, map] : {std::pair{&sides_[0], &a}, std::pair{&sides_[1], &b}}) {
            std::swap(map->levels, side->levels);
            std::swap(map->zooms, side->zooms);
            // The new numbers rise, so none has changed unless the last has.
            if (!side->new_levels.empty() && side->new_levels.back() != side->new_levels.size() - 1)
                map->RemapLevels(side->new_levels);
        }
    }

private:
    struct side_t {
        const map_t& map;
        std::vector<uint8_t> new_levels;
        map_levels_t levels;
        std::vector<int32_t> zooms;

        // Of the first level not merged yet; -1 after the last.
        int Bits() const { return new_levels.size() < map.levels.size() ? map.levels[new_levels.size()].bits : -1; }
    };
    side_t sides_[2];
};

bool MustMergeLevels(const map_t& target, const map_t& source) {
    return !source.no_header && !target.no_header && target.levels != source.levels && !source.levels.empty();
}

// Takes no memory: what merging the levels needs has been planned.
void MergeHeaders(map_t& target, map_t& source, std::optional<level_merge_t>& levels) noexcept {
    if (source.no_header)
        return;
    if (std::exchange(target.no_header, false)) {
        std::swap(target.zooms, source.zooms);
        std::swap(target.levels, source.levels);
        std::swap(target.header_end, source.header_end);
        std::swap(target.header, source.header);
        return;
    }
    if (levels)
        levels->Apply(target, source);

    map_header_t& header = target.header;
    if (source.HasText()) {
        if (header.CodePage == 0)
            header.CodePage = source.header.CodePage;
        if (header.LblCoding == kLabelCoding6Bit)
            header.LblCoding = source.header.LblCoding;
    }
    header.Transparent = header.Transparent && source.header.Transparent;
    if (header.Copyright.IsEmpty())
        std::swap(header.Copyright, source.header.Copyright);
}

template <typename T>
void MoveToEnd(std::list<T>& target, std::list<T>& source) {
    target.splice(target.end(), source);
}

// Leaves the polygons unsorted.
void SpliceObjects(map_t& target, map_t& source) {
    for (const rgn_kind_t kind : kAllKinds) {
        rgn_list_t& list = target.objects[kind];
        MoveToEnd(list, source.objects[kind]);
        list.created += std::exchange(source.objects[kind].created, 0);
        list.dropped += std::exchange(source.objects[kind].dropped, 0);
    }
    if (source.first_created) {
        (target.last_created ? target.last_created->next_created : target.first_created) =
            std::exchange(source.first_created, nullptr);
        target.last_created = std::exchange(source.last_created, nullptr);
    }
    target.bbox.ExtendByRect(source.bbox);
    target.max_points = std::max(target.max_points, source.max_points);
}

}  // namespace

void MoveAddressItems(map_t& target, map_t& source) {
    MoveToEnd(target.countries, source.countries);
    MoveToEnd(target.regions, source.regions);
    MoveToEnd(target.cities, source.cities);
    MoveToEnd(target.zips, source.zips);
    MoveToEnd(target.highways, source.highways);
}

void MoveObjects(map_t& target, map_t& source) noexcept {
    // Merged, the two sorted lists stay sorted: this takes no memory, and no sort of the whole list.
    const auto larger = [](const rgn_t& a, const rgn_t& b) { return AreaForOrder(a) > AreaForOrder(b); };
    target.objects[kPolygon].merge(source.objects[kPolygon], larger);
    SpliceObjects(target, source);
}

node_move_t::node_move_t(map_t& target, map_t& source)
    : target_(target), source_(source), max_node_id_(target.max_node_id) {
    // The source's lines count the target's nodes that they have joined.
    target.RefreshRGNodes(true);
    source.RefreshRGNodes(true);
    first_moved_ = source.rg_nodes.begin();
    had_nodes_ = !source.rg_nodes.empty();
    target.rg_nodes.splice(target.rg_nodes.end(), source.rg_nodes);
    target.max_node_id = std::max(target.max_node_id, source.max_node_id);
    try {
        target.RenumberRGNodes();
    } catch (...) {
        Undo();
        throw;
    }
}

void node_move_t::Undo() noexcept {
    if (had_nodes_)
        source_.rg_nodes.splice(source_.rg_nodes.end(), target_.rg_nodes, first_moved_, target_.rg_nodes.end());
    target_.max_node_id = max_node_id_;
    target_.routing_dirty = true;
}

namespace {

// Joins one source whole, or, when memory runs out, leaves the target as it was. All that takes memory comes first and
// changes the source alone, or is put back; the moves into the target then take none.
void MergeOne(map_t& target, map_t& source, address_index_t& addresses) {
    std::optional<level_merge_t> levels;
    if (MustMergeLevels(target, source))
        levels.emplace(target, source);
    const node_joins_t joins(target, source);
    addresses.Share(source);
    joins.PointLines();
    node_move_t nodes(target, source);
    try {
        MergeImageLists(target.images, source.images);
    } catch (...) {
        nodes.Undo();
        throw;
    }

    MergeHeaders(target, source, levels);
    joins.MoveRestrictions(target, source);
    target.restrictions.merge(source.restrictions);
    SpliceObjects(target, source);
    MoveAddressItems(target, source);
    MoveToEnd(target.raw_sections, source.raw_sections);
    MoveToEnd(target.source_files, source.source_files);
    if (target.type_set == &g_NullTypeSet)
        target.type_set = source.type_set;
    MergeHeightMapLists(target.height_maps, source.height_maps);
    target.height_range.Extend(source.height_range);
    target.max_road_id = std::max(target.max_road_id, source.max_road_id);
    target.x_scale = XScaleAt(target.bbox.Center().y);
    target.precision = std::max(target.precision, source.precision);
    target.routing_dirty = true;
}

}  // namespace

void MergeMaps(map_t& target, std::span<map_t> sources) {
    bool had_polygons = false;
    address_index_t addresses(target);
    for (map_t& source : sources) {
        had_polygons = !target.objects[kPolygon].empty();
        MergeOne(target, source, addresses);
    }
    // The sort of a list takes no memory.
    if (had_polygons)
        SortRgnListByArea(target.objects[kPolygon]);
    try {
        target.RenumberRoadIds();
    } catch (const std::bad_alloc&) {
        // The map is whole; a save gives the roads whose ids repeat others' new ones, as it does after every edit.
    }
    target.routing_dirty = true;
}

void map_t::Merge(map_t& source) {
    MergeMaps(*this, {&source, 1});
}
