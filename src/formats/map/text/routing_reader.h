// Reads what makes a text map routable: the routing keys of its roads, and the [Restrict] sections.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "core/map.h"
#include "formats/map/text/text_line.h"

class CRoutingReader {
public:
    explicit CRoutingReader(map_t& map) : map_(map) {}

    // Whether the key is a routing key. The elements are those of the object that have been read so far.
    bool ReadRoadKey(const text_line_t& line, rgn_t& road, std::span<rgn_element_t> elements);

    void OpenRestrictSection(int32_t offset) {
        has_restriction_ = false;
        section_offset_ = offset;
    }
    void ReadRestrictKey(const text_line_t& line);
    // Gives the restrictions their roads, which come later in the file, and removes those that do not fit them.
    void BindRestrictions();

private:
    struct node_ref_t {
        size_t point;
        rg_node_t* node;
    };

    // The traffic points and roads of a [Restrict] as the file names them: a turn at one node has three points and two
    // roads, one over a via road four and three.
    struct unbound_restriction_t {
        restriction_t* restriction;
        std::vector<rg_node_t*> points;
        std::vector<uint32_t> roads;
        int32_t section_offset = 0;
    };

    // A road, and where it passes the restriction's node next to the other traffic point.
    struct road_pass_t {
        rgn_t* road;
        rgn_t::node_order_t order;
    };

    rg_node_t& NodeById(uint32_t id);
    std::optional<node_ref_t> ParseNodeRef(const text_line_t& line, std::string_view& text, size_t point_count);
    void ReadNodeList(const text_line_t& line, std::span<rgn_element_t> elements);
    void ReadSingleNode(const text_line_t& line, std::span<rgn_element_t> elements);
    void ReadTrafficPoints(const text_line_t& line);
    void ReadTrafficRoads(const text_line_t& line);
    // The restriction of the open section; null, with a warning, before its points are known.
    unbound_restriction_t* CurrentRestriction(int32_t offset);
    bool Bind(const unbound_restriction_t& unbound) const;
    // The roads of that id, in the order of the file; none when there is none.
    std::vector<rgn_t*> RoadsWithId(uint32_t id) const;
    void WarnOfSharedId(const unbound_restriction_t& unbound, uint32_t id) const;
    // Of the roads with that id, the first that passes `node` next to `neighbour`.
    std::optional<road_pass_t> FindRoad(uint32_t id, const rg_node_t& node, const rg_node_t& neighbour,
                                        bool neighbour_first) const;

    map_t& map_;
    std::unordered_map<uint32_t, rg_node_t*> nodes_;
    // The first road of each id. A file may give one id to several roads: the others, in the order of the file, are
    // in `shared_ids_`, which is empty for most files, and sorted by id before the restrictions are bound.
    std::unordered_map<uint32_t, rgn_t*> roads_;
    std::vector<std::pair<uint32_t, rgn_t*>> shared_ids_;
    std::vector<unbound_restriction_t> restrictions_;
    bool has_restriction_ = false;  // The last of `restrictions_` belongs to the open section.
    int32_t section_offset_ = 0;    // Of the open [Restrict] section.
};
