// A map object: a point of interest, a polyline or a polygon, with everything that it owns.
//
// Deleting an object, an element or an origin only sets a flag, so that recorded actions can keep pointing at it.
// Every walk skips flagged things; only copying or clearing the map drops them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "core/clone_ptr.h"
#include "core/coordinates.h"
#include "core/counted_array.h"
#include "core/file_ref.h"
#include "core/fstring.h"
#include "core/log.h"
#include "core/rgn_kind.h"
#include "core/routing.h"
#include "core/wtr_base.h"

struct city_t;
struct highway_t;
struct map_t;
struct rgn_type_t;
struct type_set_t;
struct zip_t;

// The bits of rgn_t::flags.
constexpr uint8_t kRgnDeleted = 0x01;
constexpr uint8_t kRgnModified = 0x02;  // Since the last save.
constexpr uint8_t kRgnLabelPlaced = 0x04;
constexpr uint8_t kRgnGpsItem = 0x08;  // A waypoint or a track.
constexpr uint8_t kRgnGpsRoute = 0x10;
constexpr uint8_t kRgnDirIndicator = 0x20;
constexpr uint8_t kRgnCity = 0x40;
constexpr uint8_t kRgnDontFind = 0x80;

constexpr int kAnyLevel = -1;
constexpr int32_t kNoRoadId = -1;

// One slot for each point of an element, null where the point is no routing node. The map owns the nodes.
using rg_node_refs_t = counted_array<rg_node_t*>;

// One line of a polyline, or one ring of a polygon (which does not repeat its first point).
struct rgn_element_t {
    std::vector<point_t> points;
    rect_t bbox;
    uint8_t level = 0;
    bool hole = false;
    bool deleted = false;
    float measure = 0;  // A line's length in degrees of latitude, a ring's area in square degrees.
    int32_t source_pos = kNoSourcePos;
    rg_node_refs_t node_refs;  // Empty when the element has no routing record.

    // Needs the boxes and measures of both rings.
    bool IsInside(const rgn_element_t& outer) const;

    // Null also beyond the slots.
    rg_node_t* NodeAt(size_t point) const { return point < node_refs.size() ? node_refs[point] : nullptr; }
    bool HasNode(const rg_node_t* node) const;
    bool HasAnyNodeRef() const;
    // The nearest node after or before the slot, null when there is none.
    rg_node_t* NeighbourNode(size_t slot, bool forward) const;
    void AddRefNodes() const;
    void ReleaseNodes() const;

    // Removes each point that equals the one before it, and its slot; the point that stays takes the removed one's
    // node when it has none.
    void RemoveRepeatedPoints();
};

// The position of a point object on one level.
struct rgn_origin_t {
    point_t point;
    uint8_t level = 0;
    bool deleted = false;
    int32_t source_pos = kNoSourcePos;

    bool operator==(const rgn_origin_t&) const = default;
};

// What few objects have. The address items belong to the map.
struct rgn_extra_t {
    city_t* city = nullptr;
    fstring house_number;
    fstring street_desc;
    fstring phone;
    zip_t* zip = nullptr;
    highway_t* highway = nullptr;
    int32_t road_id = kNoRoadId;
    route_param_t route_param;
    std::optional<point_t> entry_point;
    fstring extra_text;  // Lines of the object's section that we do not interpret; written back as they were.
    clone_ptr<wtr_base_t> wtr_info;
    // The numbering of the roads keeps its order and its findings here, so that a save needs no memory for them.
    rgn_extra_t* next_numbered = nullptr;
    bool renumbered = false;
};

// What a copy of an object takes along: all but its place in a map.
struct rgn_data_t {
    // The fields that every walk of the map reads come first.
    rect_t bbox;
    const rgn_type_t* type_record = nullptr;
    file_ref_t* source_file = nullptr;  // Null for an object made in the editor.
    uint16_t type_code = 0;
    rgn_kind_t kind = kPoint;
    uint8_t flags = 0;
    uint8_t end_level = 0;  // The coarsest level that shows the object; 0 for only those of its elements or origins.

    int8_t label_angle = 0;   // Degrees, from -90 to 90.
    uint8_t label_width = 0;  // In cells of 8 pixels.
    uint8_t label_height = 0;
    point_t label_anchor;
    fstring label;

    counted_array<rgn_element_t> elements;
    counted_array<rgn_origin_t> origins;
    fstring comment;
    clone_ptr<rgn_extra_t> extra;

    float extent = 0;  // SquaredExtent() of a labelled line or polygon, else 0.
    float area = 0;    // Orders the map's polygons.

    // The object's place in the file that it was read from or last saved to.
    int32_t source_start = kNoSourcePos;
    int32_t source_end = kNoSourcePos;
    int32_t source_line = kNoSourcePos;
};

// Only a map makes objects, with map_t::NewRgn or from a draft (core/map.h), and they keep their address for as long as
// they exist.
struct rgn_t : rgn_data_t {
    rgn_t* next_created = nullptr;
    std::list<rgn_t>::iterator position;  // In the map's list of its kind.
    // A running number, by which the view keeps the same labels from one redraw to the next.
    const uint32_t identity = next_identity_++;

    rgn_t() = default;
    rgn_t(const rgn_t&) = delete;
    // Takes over everything of the other object but its place in the map.
    void Copy(const rgn_data_t& other) { rgn_data_t::operator=(other); }

    bool HasFlag(uint8_t flag) const { return flags & flag; }
    void SetFlag(uint8_t flag, bool on = true) { flags = on ? flags | flag : flags & ~flag; }
    bool IsDeleted() const { return HasFlag(kRgnDeleted) || (source_file && source_file->removed); }
    // Waypoints, tracks and routes are not rounded, transformed or routed like map data.
    bool IsGpsItem() const { return HasFlag(kRgnGpsItem | kRgnGpsRoute); }
    bool IsWaypoint() const { return HasFlag(kRgnGpsItem) && kind == kPoint; }
    bool IsTrack() const { return HasFlag(kRgnGpsItem) && kind == kPolyline; }
    bool IsRoute() const { return HasFlag(kRgnGpsRoute) && kind == kPolyline; }

    void SetType(const type_set_t& type_set, uint16_t code, rgn_kind_t new_kind);
    // Null until a type is set. Tracks, routes and waypoints without a type get the generic record.
    const rgn_type_t* GetType() const;
    // A track has no type, whatever its code.
    uint16_t GetEffectiveType() const { return IsTrack() ? 0 : type_code; }
    bool IsPoint() const { return HasType(kPoint); }
    bool IsPolyline() const { return HasType(kPolyline); }
    bool IsPolygon() const { return HasType(kPolygon); }

    // The extra record, created when there is none. To read it, use ExtraOrDefault.
    rgn_extra_t& GetExtra() { return extra.Ensure(); }
    const rgn_extra_t& ExtraOrDefault() const;

    // These see only live elements and origins.
    const rgn_element_t* FindElement(int n, int level = kAnyLevel) const;
    rgn_element_t* FindElement(int n, int level = kAnyLevel);
    int CountElements() const;
    int CountOrigins() const;

    // Recomputes the boxes, measures, area and label place, and grows the map's bounds: call it after changing points.
    // With `resort` a polygon also moves to its place in the map's list; after changing many, sort that once instead.
    void Refresh(map_t& map, bool resort);
    // The part of Refresh that concerns the object alone, for one that has not joined a map yet.
    void Measure();
    // Sets `extent` and has the type place the label.
    void RefreshLabel();
    // A cheap estimate of the squared diameter, in degrees of latitude.
    float SquaredExtent() const;
    // Puts each hole behind the first outer ring around it. Where there are both, deleted elements are dropped.
    void OrderHoles();

    rg_node_t* GetNodeRef(size_t element, size_t point) const { return elements[element].NodeAt(point); }
    bool HasRGNodes() const;
    // A road may pass a node more than once: a roundabout drawn as one closed line begins and ends at its node, a road
    // that loops back passes it twice. The passes from which a neighbouring node lies in the direction asked are
    // counted from 0 over the live elements in their order; this gives the neighbour of pass `place`, or of the first
    // pass when the road has no longer as many.
    rg_node_t* NeighbourNode(const rg_node_t* node, bool forward, size_t place = 0) const;
    // The road has pass `place` in that direction.
    bool HasPass(const rg_node_t* node, bool forward, size_t place) const;
    // Where that pass sets out: the node's point, and the next point in that direction.
    std::optional<std::array<point_t, 2>> PassStart(const rg_node_t* node, bool forward, size_t place) const;
    // The pass, in that direction, from which the road reaches `neighbour` soonest without passing the node again;
    // with `next_only`, from which `neighbour` is the next node.
    std::optional<size_t> FindPass(const rg_node_t* node, const rg_node_t* neighbour, bool forward,
                                   bool next_only = false) const;
    // Whether `neighbour` comes before `node` on the road, and at which pass: the direction that the order of the two
    // suggests (`neighbour_first`) is tried first. Nothing when no element holds both.
    struct node_order_t {
        bool neighbour_first;
        size_t place;
    };
    std::optional<node_order_t> GetNodeOrder(const rg_node_t* node, const rg_node_t* neighbour,
                                             bool neighbour_first) const;

private:
    bool HasType(rgn_kind_t wanted) const;

    static inline std::atomic<uint32_t> next_identity_ = 0;
};
