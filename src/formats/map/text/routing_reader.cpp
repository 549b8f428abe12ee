#include "formats/map/text/routing_reader.h"

#include <algorithm>
#include <unordered_set>

#include "core/format.h"
#include "formats/map/text/text_format.h"

namespace {

constexpr uint32_t kMaxSpeedClass = 7;
constexpr uint32_t kMaxRoadClass = 4;

std::optional<route_param_t> ParseRouteParam(const text_line_t& line) {
    std::string_view text = line.Value();
    route_param_t param;
    const std::optional<uint32_t> speed = ParseUInt(text);
    if (!speed)
        return std::nullopt;
    if (*speed > kMaxSpeedClass)
        LogWarningAt(line.offset, "'RouteParam' - unexpected value for speed limit. Reset to 7 (no limit).");
    param.Set(route_param_t::kSpeedClass, std::min(*speed, kMaxSpeedClass));

    const std::optional<uint32_t> road_class = SkipComma(text) ? ParseUInt(text) : std::nullopt;
    if (!road_class)
        return std::nullopt;
    if (*road_class > kMaxRoadClass)
        LogWarningAt(line.offset, "'RouteParam' - unexpected value for route class. Reset to 4.");
    param.Set(route_param_t::kRoadClass, std::min(*road_class, kMaxRoadClass));

    for (const route_param_t::field_t flag : kRouteFlags) {
        if (!SkipComma(text) || text.empty())
            return std::nullopt;
        param.Set(flag, text.front() != '0');
        text.remove_prefix(1);
    }
    return param;
}

constexpr size_t kTurnPoints = 3;
constexpr size_t kViaRoadPoints = 4;

// The commas between the numbers may be missing. Reads as many as there are, up to one more than `most`; fewer than
// `least` give nothing, and `text` is then where the reading stopped.
std::optional<std::vector<uint32_t>> ParseNumbers(std::string_view& text, size_t least, size_t most) {
    std::vector<uint32_t> numbers;
    while (numbers.size() <= most) {
        std::string_view rest = text;
        if (!numbers.empty()) {
            SkipSpaces(rest);
            SkipChar(rest, ',');
        }
        const std::optional<uint32_t> number = ParseUInt(rest);
        if (!number)
            break;
        numbers.push_back(*number);
        text = rest;
    }
    if (numbers.size() < least) {
        if (!numbers.empty()) {
            SkipSpaces(text);
            SkipChar(text, ',');
        }
        return std::nullopt;
    }
    return numbers;
}

}  // namespace

bool CRoutingReader::ReadRoadKey(const text_line_t& line, rgn_t& road, std::span<rgn_element_t> elements) {
    if (line.Is("Nodes")) {
        ReadNodeList(line, elements);
    } else if (line.Is("Nod")) {
        ReadSingleNode(line, elements);
    } else if (line.Is("RouteParam=") || line.Is("RouteParams=")) {
        if (const std::optional<route_param_t> param = ParseRouteParam(line))
            road.GetExtra().route_param = *param;
        else
            LogWarningAt(line.offset, "Invalid format of 'RouteParam'.");
    } else if (line.Is("RoadID=")) {
        if (const std::optional<uint32_t> id = line.Unsigned()) {
            map_.SetRoadId(road, static_cast<int32_t>(*id));
            if (const auto [first, added] = roads_.try_emplace(*id, &road); !added)
                shared_ids_.emplace_back(*id, &road);
        } else {
            LogWarningAt(line.offset, "Decimal expected for 'RoadID'.");
        }
    } else {
        return false;
    }
    return true;
}

rg_node_t& CRoutingReader::NodeById(uint32_t id) {
    rg_node_t*& node = nodes_[id];
    if (!node)
        node = &map_.AddRGNode(id);
    return *node;
}

// "point index,node id" and perhaps ",external".
std::optional<CRoutingReader::node_ref_t> CRoutingReader::ParseNodeRef(const text_line_t& line, std::string_view& text,
                                                                       size_t point_count) {
    const std::optional<uint32_t> point = ParseUInt(text);
    if (!point || *point >= point_count) {
        LogWarningAt(line.offset, point ? "Unexpected index of point." : "Unexpected point index.");
        return std::nullopt;
    }
    SkipComma(text);
    const std::optional<uint32_t> id = ParseUInt(text);
    const std::optional<uint32_t> external = id && SkipComma(text) ? ParseUInt(text) : 0;
    if (!id || !external) {
        LogWarningAt(line.offset, id ? "Unexpected format of 'NodX'." : "Unexpected node ID.");
        return std::nullopt;
    }
    rg_node_t& node = NodeById(*id);
    node.external = *external != 0;
    return node_ref_t{*point, &node};
}

void CRoutingReader::ReadNodeList(const text_line_t& line, std::span<rgn_element_t> elements) {
    const std::optional<uint32_t> index = ParseUInt(line.After("Nodes"));
    if (!index)
        return LogWarningAt(line.offset, "Unexpected format of 'NodesX'.");
    if (*index >= elements.size())
        return LogWarningAt(line.offset, "Unexpected index of element.");
    rgn_element_t& element = elements[*index];
    element.node_refs.resize(element.points.size());
    std::string_view text = Trim(line.Value());
    while (SkipChar(text, '(')) {
        const std::optional<node_ref_t> ref = ParseNodeRef(line, text, element.points.size());
        SkipBlanks(text);
        if (!ref || !SkipChar(text, ')'))
            return;
        SetNodeRef(element.node_refs[ref->point], ref->node);
        if (!SkipComma(text))
            return;
    }
}

void CRoutingReader::ReadSingleNode(const text_line_t& line, std::span<rgn_element_t> elements) {
    if (!ParseUInt(line.After("Nod")))
        return LogWarningAt(line.offset, "Unexpected format of 'NodX'.");
    // The writer uses this key for the first element of level 0.
    auto element = std::ranges::find(elements, 0, &rgn_element_t::level);
    if (element == elements.end())
        element = elements.begin();
    const size_t point_count = elements.empty() ? 0 : element->points.size();
    std::string_view text = line.Value();
    if (const std::optional<node_ref_t> ref = ParseNodeRef(line, text, point_count)) {
        element->node_refs.resize(point_count);
        SetNodeRef(element->node_refs[ref->point], ref->node);
    }
}

void CRoutingReader::ReadRestrictKey(const text_line_t& line) {
    if (line.Is("TraffPoints=")) {
        ReadTrafficPoints(line);
    } else if (line.Is("TraffRoads=")) {
        ReadTrafficRoads(line);
    } else if (line.Is("Time=")) {
        if (const unbound_restriction_t* current = CurrentRestriction(line.offset); current && !line.Text().empty())
            current->restriction->time = line.Text();
    } else if (line.Is("RestrParam=")) {
        if (const unbound_restriction_t* current = CurrentRestriction(line.offset); current && !line.Text().empty())
            current->restriction->params = line.Text();
    }
}

void CRoutingReader::ReadTrafficPoints(const text_line_t& line) {
    std::string_view text = line.Value();
    const auto ids = ParseNumbers(text, kTurnPoints, kViaRoadPoints);
    if (!ids)
        return LogWarningAt(line.OffsetOf(text), "Unexpected format of 'TraffPoints'.");
    restriction_t& restriction = map_.AddRestriction(NodeById((*ids)[1]));
    std::vector<rg_node_t*> points(ids->size());
    for (size_t i : {size_t{1}, ids->size() - 1, size_t{0}})
        points[i] = &NodeById((*ids)[i]);
    for (size_t i = 2; i + 1 < ids->size(); ++i)
        points[i] = &NodeById((*ids)[i]);
    restrictions_.push_back({&restriction, std::move(points), {}, section_offset_});
    has_restriction_ = true;
}

void CRoutingReader::ReadTrafficRoads(const text_line_t& line) {
    std::string_view text = line.Value();
    const auto ids = ParseNumbers(text, kTurnPoints - 1, kViaRoadPoints - 1);
    if (!ids)
        return LogWarningAt(line.OffsetOf(text), "Unexpected format of 'TraffRoads'.");
    if (unbound_restriction_t* current = CurrentRestriction(line.OffsetOf(text)))
        current->roads = *ids;
}

CRoutingReader::unbound_restriction_t* CRoutingReader::CurrentRestriction(int32_t offset) {
    if (has_restriction_)
        return &restrictions_.back();
    LogWarningAt(offset, "Unexpected order of attributes in [RESTRICT].");
    return nullptr;
}

std::vector<rgn_t*> CRoutingReader::RoadsWithId(uint32_t id) const {
    const auto first = roads_.find(id);
    if (first == roads_.end())
        return {};
    std::vector<rgn_t*> roads = {first->second};
    const auto shared = std::ranges::equal_range(shared_ids_, id, {}, &std::pair<uint32_t, rgn_t*>::first);
    for (const auto& [shared_id, road] : shared)
        roads.push_back(road);
    return roads;
}

void CRoutingReader::WarnOfSharedId(const unbound_restriction_t& unbound, uint32_t id) const {
    const std::vector<rgn_t*> roads = RoadsWithId(id);
    if (roads.size() < 2)
        return;
    std::string sharing;
    for (const rgn_t* road : roads) {
        sharing += Format("%s%Xh", sharing.empty() ? "" : ", ", road->source_start);
        if (!road->label.IsEmpty())
            sharing += Format(" '%s'", road->label.CStr());
    }
    LogWarningAt(unbound.section_offset,
                 "RoadID=%u is given to %zu roads (at %s). The [RESTRICT] takes the one that holds its nodes.", id,
                 roads.size(), sharing.c_str());
}

std::optional<CRoutingReader::road_pass_t> CRoutingReader::FindRoad(uint32_t id, const rg_node_t& node,
                                                                    const rg_node_t& neighbour,
                                                                    bool neighbour_first) const {
    for (rgn_t* road : RoadsWithId(id)) {
        if (const auto order = road->GetNodeOrder(&node, &neighbour, neighbour_first))
            return road_pass_t{road, *order};
    }
    return std::nullopt;
}

bool CRoutingReader::Bind(const unbound_restriction_t& unbound) const {
    const std::vector<rg_node_t*>& points = unbound.points;
    const std::vector<uint32_t>& roads = unbound.roads;
    if (points.size() > kViaRoadPoints) {
        LogWarningAt(unbound.section_offset,
                     "Some [RESTRICT] runs over more than one via road, which is not supported. It will be ignored.");
        return false;
    }
    // Without its TraffRoads, a restriction names no road that there is.
    if (!roads.empty() && roads.size() != points.size() - 1) {
        LogWarningAt(unbound.section_offset,
                     "Some [RESTRICT] has %zu traffic points and %zu roads, which do not fit. It will be ignored.",
                     points.size(), roads.size());
        return false;
    }
    if (roads.empty() || std::ranges::any_of(roads, [&](uint32_t id) { return !roads_.contains(id); })) {
        LogWarningAt(unbound.section_offset, "Some [RESTRICT] refers to incorrect RoadID. It will be ignored.");
        return false;
    }
    for (size_t i = 0; i < roads.size(); ++i) {
        if (std::ranges::find(roads.begin(), roads.begin() + i, roads[i]) == roads.begin() + i)
            WarnOfSharedId(unbound, roads[i]);
    }
    // The traffic comes from the first point, passes the node and the via road's end, and leaves towards the last.
    const rg_node_t& node = *points[1];
    const rg_node_t& turn = *points[points.size() - 2];
    const std::optional<road_pass_t> from = FindRoad(roads.front(), node, *points.front(), true);
    const std::optional<road_pass_t> via =
        roads.size() > 2 ? FindRoad(roads[1], node, turn, false) : std::optional<road_pass_t>();
    const std::optional<road_pass_t> to = FindRoad(roads.back(), turn, *points.back(), false);
    if (!from || !to || (roads.size() > 2 && !via)) {
        LogWarningAt(unbound.section_offset, "Some [RESTRICT] refers to incorrect NodeID. It will be ignored.");
        return false;
    }
    restriction_t& restriction = *unbound.restriction;
    restriction.road_from = from->road;
    restriction.from_dir = from->order.neighbour_first;
    restriction.from_place = static_cast<uint16_t>(from->order.place);
    restriction.road_to = to->road;
    restriction.to_dir = !to->order.neighbour_first;
    restriction.to_place = static_cast<uint16_t>(to->order.place);
    if (via) {
        restriction.via_road = via->road;
        restriction.via_end = points[2];
        restriction.via_dir = !via->order.neighbour_first;
        restriction.via_place = static_cast<uint16_t>(via->order.place);
    }
    return true;
}

void CRoutingReader::BindRestrictions() {
    std::ranges::stable_sort(shared_ids_, {}, &std::pair<uint32_t, rgn_t*>::first);
    std::unordered_set<const restriction_t*> misfits;
    for (const unbound_restriction_t& unbound : restrictions_) {
        if (!Bind(unbound))
            misfits.insert(unbound.restriction);
    }
    std::erase_if(map_.restrictions, [&](const auto& entry) { return misfits.contains(&entry.second); });
    map_.routing_dirty = true;
}
