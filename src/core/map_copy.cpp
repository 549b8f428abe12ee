#include <unordered_set>

#include "core/map.h"
#include "core/pointer_map.h"

namespace {

// Copies the parts of a map that point at each other. A pointer to something that is not copied becomes null.
class map_copier_t {
public:
    map_copier_t(map_t& target, map_t& source) : target_(target), source_(source) {}

    void Run() {
        for (const file_ref_t& file : source_.source_files)
            files_.Add(&file, &target_.source_files.emplace_back(file));
        for (const auto& [node, restriction] : source_.restrictions) {
            restricted_roads_.insert(restriction.road_from);
            restricted_roads_.insert(restriction.road_to);
            restricted_roads_.insert(restriction.via_road);
        }
        CopyAddressItems();
        CopyNodes();
        CopyObjects();
        CopyRestrictions();
    }

private:
    template <typename Item>
    static Item& CopyItem(const Item& item, std::list<Item>& list, pointer_map_t<Item>& copies) {
        copies.Add(&item, &list.emplace_back(item));
        return list.back();
    }

    void CopyAddressItems() {
        pointer_map_t<country_t> countries;
        pointer_map_t<region_t> regions;
        for (const country_t& country : source_.countries)
            CopyItem(country, target_.countries, countries);
        for (const region_t& region : source_.regions)
            CopyItem(region, target_.regions, regions).country = countries.Find(region.country);
        for (const city_t& city : source_.cities)
            CopyItem(city, target_.cities, cities_).region = regions.Find(city.region);
        for (const highway_t& highway : source_.highways)
            CopyItem(highway, target_.highways, highways_).region = regions.Find(highway.region);
        for (const zip_t& zip : source_.zips) {
            if (!zip.deleted)
                CopyItem(zip, target_.zips, zips_);
        }
    }

    // Each node of the source keeps its copy while the map is copied: a table of them would take longer to look up.
    void CopyNodes() {
        for (rg_node_t& node : source_.rg_nodes) {
            node.link = nullptr;
            if (node.ref_count == 0)
                continue;
            rg_node_t& copy = target_.AddRGNode(node.id);
            copy.external = node.external;
            copy.restricted = node.restricted;
            // The copy holds the live roads that hold the node, and so takes over their count.
            copy.ref_count = node.ref_count;
            node.link = &copy;
        }
    }

    static rg_node_t* CopyOf(const rg_node_t* node) { return node ? node->link : nullptr; }

    void CopyObjects() {
        const int total = source_.CountCreated();
        int copied = 0;
        for (const rgn_t* object = source_.first_created; object; object = object->next_created) {
            if (object->IsDeleted())
                continue;
            CopyObject(*object);
            progress_range_t().Tick(++copied, total);
        }
        SortRgnListByArea(target_.objects[kPolygon]);

        for (const rgn_t& line : target_.objects[kPolyline]) {
            if (!line.IsRoute() || !line.ExtraOrDefault().wtr_info)
                continue;
            for (rgn_t*& waypoint : line.extra->wtr_info->WaypointRefs())
                waypoint = objects_.Find(waypoint);
        }
    }

    void CopyObject(const rgn_t& object) {
        rgn_t& copy = target_.NewRgn(object.kind);
        copy.Copy(object);
        copy.source_file = files_.Find(object.source_file);
        if (rgn_extra_t* extra = copy.extra.get()) {
            extra->city = cities_.Find(extra->city);
            extra->zip = zips_.Find(extra->zip);
            extra->highway = highways_.Find(extra->highway);
        }
        for (rgn_element_t& element : copy.elements) {
            if (element.deleted)
                element.node_refs.clear();
            for (rg_node_t*& slot : element.node_refs)
                slot = CopyOf(slot);
        }
        if (object.IsWaypoint() || restricted_roads_.contains(&object))
            objects_.Add(&object, &copy);
    }

    void CopyRestrictions() {
        for (const auto& [node, restriction] : source_.restrictions) {
            rg_node_t* copy = CopyOf(node);
            // A via road's end that no live road holds leaves the restriction as invalid as it was.
            if (!copy || (restriction.via_end && !CopyOf(restriction.via_end)))
                continue;
            restriction_t& added = target_.AddRestriction(*copy) = restriction;
            added.node = copy;
            added.road_from = objects_.Find(restriction.road_from);
            added.road_to = objects_.Find(restriction.road_to);
            added.via_road = objects_.Find(restriction.via_road);
            added.via_end = CopyOf(restriction.via_end);
        }
    }

    map_t& target_;
    map_t& source_;
    pointer_map_t<file_ref_t> files_;
    pointer_map_t<city_t> cities_;
    pointer_map_t<zip_t> zips_;
    pointer_map_t<highway_t> highways_;
    std::unordered_set<const rgn_t*> restricted_roads_;
    pointer_map_t<rgn_t> objects_;  // Only the roads of restrictions, and waypoints: nothing points at the others.
};

}  // namespace

void map_t::CopyFrom(map_t& source) {
    SetProgress(0);
    Clear();
    no_header = source.no_header;
    header_end = source.header_end;
    header = source.header;
    levels = source.levels;
    zooms = source.zooms;
    raw_sections = source.raw_sections;
    type_set = source.type_set;
    images = source.images;
    height_maps = source.height_maps;
    height_range = source.height_range;
    max_node_id = source.max_node_id;
    max_road_id = source.max_road_id;
    bbox = source.bbox;
    max_points = source.max_points;
    x_scale = source.x_scale;
    precision = source.precision;

    source.RefreshRGNodes(true);
    map_copier_t(*this, source).Run();
}
