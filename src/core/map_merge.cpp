#include "core/map_merge.h"

#include <algorithm>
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

// Points the source's lines and restrictions at the target's external nodes where both maps have one. All it needs of
// memory it has before it changes a line, so that running out leaves both maps as they were.
void JoinExternalNodes(map_t& target, map_t& source) {
    if (target.rg_nodes.empty() || source.rg_nodes.empty())
        return;
    struct join_t {
        rg_node_t** slot;
        rg_node_t* node;
    };
    std::vector<join_t> joins;
    {
        const external_nodes_t nodes(target);
        ForEachExternalPoint(source, [&](rgn_element_t& element, size_t i) {
            if (rg_node_t* joined = nodes.FindNodeAt(element.points[i]))
                joins.push_back({&element.node_refs[i], joined});
        });
    }
    for (const auto& [slot, joined] : joins) {
        for (auto entry = source.restrictions.find(*slot); entry != source.restrictions.end() && entry->first == *slot;
             entry = source.restrictions.find(*slot)) {
            auto moved = source.restrictions.extract(entry);
            moved.key() = joined;
            moved.mapped().node = joined;
            target.restrictions.insert(std::move(moved));
        }
        SetNodeRef(*slot, joined);
    }
}

// Gives both maps the levels of both, and moves their objects to the levels of the same bits.
void MergeLevels(map_t& a, map_t& b) {
    struct side_t {
        map_t& map;
        std::vector<uint8_t> new_levels;

        // Of the first level not merged yet; -1 after the last.
        int Bits() const { return new_levels.size() < map.levels.size() ? map.levels[new_levels.size()].bits : -1; }
    } sides[] = {{a}, {b}};

    map_levels_t levels;
    std::vector<int32_t> zooms;
    for (int bits; (bits = std::max(sides[0].Bits(), sides[1].Bits())) >= 0;) {
        const size_t merged = levels.size();
        for (side_t& side : sides) {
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
    for (side_t& side : sides) {
        side.map.levels = levels;
        side.map.zooms = zooms;
        // The new numbers rise, so none has changed unless the last has.
        if (!side.new_levels.empty() && side.new_levels.back() != side.new_levels.size() - 1)
            side.map.RemapLevels(side.new_levels);
    }
}

void MergeHeaders(map_t& target, map_t& source) {
    if (source.no_header)
        return;
    if (std::exchange(target.no_header, false)) {
        std::swap(target.zooms, source.zooms);
        std::swap(target.levels, source.levels);
        std::swap(target.header_end, source.header_end);
        std::swap(target.header, source.header);
        return;
    }
    if (target.levels != source.levels && !source.levels.empty())
        MergeLevels(target, source);

    map_header_t& header = target.header;
    if (source.HasText()) {
        if (header.CodePage == 0)
            header.CodePage = source.header.CodePage;
        if (header.LblCoding == kLabelCoding6Bit)
            header.LblCoding = source.header.LblCoding;
    }
    header.Transparent = header.Transparent && source.header.Transparent;
    if (header.Copyright.IsEmpty())
        header.Copyright = source.header.Copyright;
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

void MoveRoutingNodes(map_t& target, map_t& source) {
    MoveToEnd(target.rg_nodes, source.rg_nodes);
    target.restrictions.merge(source.restrictions);
    target.max_node_id = std::max(target.max_node_id, source.max_node_id);
    target.RefreshRGNodes(true);
    target.RenumberRGNodes();
}

// Whatever of a source points into it moves in one go, which takes no memory: running out in the rest leaves the
// target whole, though with its address items, node and road numbers not yet tidied.
void MergeMaps(map_t& target, std::span<map_t> sources) {
    bool had_polygons = false;
    for (map_t& source : sources) {
        had_polygons = !target.objects[kPolygon].empty();
        MergeHeaders(target, source);
        JoinExternalNodes(target, source);
        target.routing_dirty = true;
        SpliceObjects(target, source);
        MoveToEnd(target.rg_nodes, source.rg_nodes);
        target.restrictions.merge(source.restrictions);
        MoveAddressItems(target, source);
        MoveToEnd(target.raw_sections, source.raw_sections);
        MoveToEnd(target.source_files, source.source_files);
        target.max_node_id = std::max(target.max_node_id, source.max_node_id);

        if (target.type_set == &g_NullTypeSet)
            target.type_set = source.type_set;
        MergeImageLists(target.images, source.images);
        MergeHeightMapLists(target.height_maps, source.height_maps);
        target.height_range.Extend(source.height_range);
        target.max_road_id = std::max(target.max_road_id, source.max_road_id);
        target.x_scale = XScaleAt(target.bbox.Center().y);
        target.precision = std::max(target.precision, source.precision);
        target.RefreshRGNodes(true);
        target.RenumberRGNodes();
    }
    if (had_polygons)
        SortRgnListByArea(target.objects[kPolygon]);
    target.MergeDuplicateAddressItems();
    target.RenumberRoadIds();
    target.routing_dirty = true;
}

void map_t::Merge(map_t& source) {
    MergeMaps(*this, {&source, 1});
}
