// The map: the open document, the private map of a load, or the backup of a whole-map action.
//
// A map owns everything in it, and pointers between its parts never leave it. Objects, address items, files and nodes
// live in lists, so they keep their addresses when the map grows, is swapped or is merged into another. Nothing here
// locks: whoever works on g_Map holds g_MapLock (core/document.h).
#pragma once

#include <array>
#include <functional>
#include <list>
#include <map>
#include <span>
#include <vector>

#include "core/address_items.h"
#include "core/map_header.h"
#include "core/progress.h"
#include "core/rgn.h"
#include "raster/attachment/image.h"
#include "raster/heights/height_map.h"

class CMapLoader;
struct affine_t;
struct quadratic_t;
enum class load_result_t;
extern type_set_t g_NullTypeSet;

// The objects of one kind.
struct rgn_list_t : std::list<rgn_t> {
    int created = 0;  // Ever appended: the progress total of a whole-map pass.
    int dropped = 0;  // Flagged deleted by validation and by actions.
};

// A thing made beside a map, so that all that takes memory is done on it before it joins the map: joining takes none,
// and a draft that never joins leaves no trace.
template <typename T>
class draft_t {
public:
    draft_t() : item_(1) {}
    T& operator*() { return item_.front(); }
    T* operator->() { return &item_.front(); }

private:
    friend struct map_t;
    std::list<T> item_;
};

using rgn_draft_t = draft_t<rgn_t>;
using rg_node_draft_t = draft_t<rg_node_t>;

// The restrictions of one node stay in the order of their insertion.
using restrictions_t = std::multimap<rg_node_t*, restriction_t, rg_node_order_t>;

struct map_t {
    bool no_header = true;
    int32_t header_end = 0;  // The offset just after the header, in the file read or last saved.
    map_header_t header;
    map_levels_t levels;
    std::vector<int32_t> zooms;       // Parallel to `levels`.
    std::list<fstring> raw_sections;  // Sections that we do not interpret; written back as they were.

    std::list<country_t> countries;
    std::list<region_t> regions;
    std::list<city_t> cities;
    std::list<zip_t> zips;
    std::list<highway_t> highways;

    const type_set_t* type_set = &g_NullTypeSet;
    // By kind. The polygons stay sorted by falling area, so that the large ones are drawn first.
    std::array<rgn_list_t, kKindCount> objects;
    // The chain through rgn_t::next_created: the order in which objects are saved and copied.
    rgn_t* first_created = nullptr;
    rgn_t* last_created = nullptr;

    std::list<image_t> images;
    std::list<height_map_t> height_maps;
    height_range_t height_range;  // Over which the colours of all height maps run.
    std::list<file_ref_t> source_files;

    std::list<rg_node_t> rg_nodes;
    restrictions_t restrictions;
    bool routing_dirty = true;  // The nodes' reference counts are stale.
    uint32_t max_node_id = 0;
    int32_t max_road_id = 0;

    rect_t bbox;
    size_t max_points = 0;  // Of one element.
    float x_scale = 1;      // XScaleAt the middle of `bbox`.
    int precision = 5;      // The decimals with which the input gave its coordinates.

    void Clear() { *this = map_t(); }
    void Swap(map_t& other) { std::swap(*this, other); }
    // No objects (not even deleted ones), images or height maps.
    bool IsEmpty() const;
    // Some object, be it deleted, has a label or a comment.
    bool HasText() const;
    // In bytes, for the live objects.
    uint64_t EstimateMemory() const;
    // The sum of the lists' `created`.
    int CountCreated() const;
    // The decimals of a coordinate that the grid of the finest level can tell apart; INT_MAX when it sets no limit.
    int MaxDecimals() const;
    void ExtendBoxByAttachments();

    // Appends an object without a type; its creator goes on with rgn_t::SetType.
    rgn_t& NewRgn(rgn_kind_t kind);
    // Appends the draft's object to the list of its kind, where it keeps its address. The draft is spent.
    rgn_t& Join(rgn_draft_t& draft) noexcept;

    // Calls visit(rgn_t&) for the points, the polylines and the polygons that are not deleted, in list order.
    template <typename Visit>
    void ForEachLiveObject(Visit&& visit) {
        VisitLive(objects, visit);
    }
    template <typename Visit>
    void ForEachLiveObject(Visit&& visit) const {
        VisitLive(objects, visit);
    }

    // map_validate.cpp

    // Clears the map, has the loader fill it from the file's bytes, and validates it.
    load_result_t Load(std::string_view data, const std::string& path, CMapLoader& loader);
    // Completes what a loader has made: rounds the points, drops what is degenerate with a warning, and computes all
    // derived values. False when g_CancelFlag interrupted it.
    bool Validate(progress_range_t progress);

    // map_copy.cpp, map_merge.cpp, map_addresses.cpp

    // Copies the live content. The source's nodes are recounted on the way.
    void CopyFrom(map_t& source);
    // Moves all of the source into this map, joining levels, equal address items and external nodes. When memory runs
    // out, this map is as it was.
    void Merge(map_t& source);
    // Of live items with one name and parent the first stays; the others are deleted and their users re-pointed.
    void MergeDuplicateAddressItems();

    // map_geometry.cpp

    // Moves the live map data, but not the GPS items, and recomputes the boxes; not the lengths and areas.
    void TransformObjects(const std::function<point_t(point_t)>& transform);
    void TransformAffine(const affine_t& transform);
    void TransformQuadratic(const quadratic_t& transform);
    // Converts every point of the live objects and recomputes nothing: for a loader, before validation.
    void TransformAllPoints(const std::function<point_t(point_t)>& transform);
    // Replaces each level and end level by table[level], where the table has it.
    void RemapLevels(std::span<const uint8_t> table);

    // map_routing.cpp

    rg_node_t& AddRGNode(uint32_t id);
    rg_node_t& CreateRGNode() { return AddRGNode(max_node_id + 1); }
    // Appends the draft's node with the next free id, as CreateRGNode would make it. The draft is spent.
    rg_node_t& Join(rg_node_draft_t& draft) noexcept;
    restriction_t& AddRestriction(rg_node_t& node);
    void SetRoadId(rgn_t& road, int32_t id);
    // Recounts the nodes' references; without `force`, only when `routing_dirty` is set.
    void RefreshRGNodes(bool force);
    // These make the ids of the nodes in use, and of the roads, unique. The first holder of an id keeps it.
    void RenumberRGNodes();
    void RenumberRoadIds();

private:
    template <typename Lists, typename Visit>
    static void VisitLive(Lists& lists, Visit& visit) {
        for (auto& list : lists) {
            for (auto& object : list) {
                if (!object.IsDeleted())
                    visit(object);
            }
        }
    }
};

// Largest first; objects of equal area keep their order, and all keep their addresses. It needs no memory, only
// runs faster when it can have some.
void SortRgnListByArea(rgn_list_t& list) noexcept;
// The area that orders polygons: none counts as 0.
float AreaForOrder(const rgn_t& polygon);
// A line that validation drops, unless it is a track's: it has fewer than two points, or about half a metre at most.
bool IsDegenerateLine(std::span<const point_t> points);
