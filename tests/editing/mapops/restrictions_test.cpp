// The law of turn restrictions: after any command that touches roads or their nodes, each restriction forbids the
// same turn as before, judged by place (where its node lies, and where the roads run from it to its traffic points),
// or its turn is gone and the command's report counts it. No restriction forbids a turn that none forbade before.
// Undo and Redo give back the restrictions of before and after exactly.
//
// The law is applied to each command at each vertex and on each road of the routable samples, to each pair of roads
// that meet, and to the whole-map commands along borders through vertices and between them; the rows chosen by hand
// also name a restriction that must stay. With RESTRICTION_LAW_TABLE set, the test prints what the commands did at
// each kind of place.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "editing/element_actions.h"
#include "editing/map_actions.h"
#include "editing/map_fragment.h"
#include "editing/mapops/restriction_commands.h"
#include "editing/paste.h"
#include "editing/properties/level_settings.h"
#include "editing/selection_actions.h"
#include "editing/type_actions.h"
#include "geometry/predicates.h"
#include "mapops_test.h"
#include "support/test_files.h"

namespace {

std::string Saved() {
    map_t copy;
    copy.CopyFrom(g_Map);
    return SaveToText(copy);
}

// The points along the road from the node, at its pass `place` in that direction, up to the next node, or up to `end`.
points_t PathFrom(const rgn_t& road, const rg_node_t* node, bool forward, size_t place,
                  const rg_node_t* end = nullptr) {
    for (const rgn_element_t& element : road.elements) {
        for (size_t slot = 0; slot < element.node_refs.size() && !element.deleted; ++slot) {
            if (element.node_refs[slot] != node || !element.NeighbourNode(slot, forward) || place-- != 0)
                continue;
            points_t path;
            const int step = forward ? 1 : -1;
            for (auto i = static_cast<std::ptrdiff_t>(slot);; i += step) {
                path.push_back(element.points[i]);
                if (i != static_cast<std::ptrdiff_t>(slot) && element.NodeAt(i) && (!end || element.NodeAt(i) == end))
                    return path;
                if (i + step < 0 || i + step >= std::ssize(element.points))
                    return {};
            }
        }
    }
    return {};
}

// A restriction by place, as a saved map holds it once it is read again.
struct turn_t {
    std::string text;
    point_t node;
    points_t from;  // From the node back to the first traffic point.
    points_t via;   // Along a via road, from the node to the one where the traffic turns.
    points_t to;    // From there on to the last traffic point.
    // The ids of the roads that hold them.
    int32_t from_road = kNoRoadId;
    int32_t via_road = kNoRoadId;
    int32_t to_road = kNoRoadId;
};

std::vector<turn_t> TurnsByPlace(std::string_view saved) {
    const map_t map = MapFromText(saved);
    std::vector<turn_t> turns;
    for (const auto& [node, restriction] : map.restrictions) {
        turn_t& turn = turns.emplace_back();
        const auto id = [](const rg_node_t* node) { return node ? std::to_string(node->id) : "-"; };
        // As the traffic points are saved: the via road's end comes before the last.
        turn.text = id(restriction.road_from->NeighbourNode(node, !restriction.from_dir, restriction.from_place)) +
                    "," + id(node) + ",";
        turn.from = PathFrom(*restriction.road_from, node, !restriction.from_dir, restriction.from_place);
        if (restriction.via_road) {
            turn.via =
                PathFrom(*restriction.via_road, node, restriction.via_dir, restriction.via_place, restriction.via_end);
            turn.text += id(restriction.via_end) + ",";
        }
        turn.text +=
            id(restriction.road_to->NeighbourNode(restriction.TurnNode(), restriction.to_dir, restriction.to_place));
        turn.to = PathFrom(*restriction.road_to, restriction.TurnNode(), restriction.to_dir, restriction.to_place);
        turn.node = turn.from.empty() ? point_t{} : turn.from[0];
        turn.from_road = restriction.road_from->ExtraOrDefault().road_id;
        turn.via_road = restriction.via_road ? restriction.via_road->ExtraOrDefault().road_id : kNoRoadId;
        turn.to_road = restriction.road_to->ExtraOrDefault().road_id;
    }
    return turns;
}

// Within the rounding of a save.
bool Near(point_t a, point_t b) {
    return std::abs(a.x - b.x) < 2e-6f && std::abs(a.y - b.y) < 2e-6f;
}

// The traffic points alone.
std::vector<std::string> PointsOf(const std::vector<std::string>& turns) {
    std::vector<std::string> points;
    for (const std::string& turn : turns)
        points.push_back(turn.substr(0, turn.find(' ')));
    std::ranges::sort(points);
    return points;
}

// A point that a cut makes on a stretch is saved with five decimals, and may lie that far beside it.
constexpr float kCutRounding = 1e-5f;

// Whether `part` leads from the node where `whole` does, to the same traffic point, or along `whole` to one that came
// in between.
bool RunsAlong(const points_t& part, const points_t& whole) {
    if (part.size() < 2 || !Near(part.front(), whole.front()))
        return false;
    if (Near(part.back(), whole.back()))
        return true;
    size_t segment = 0;
    for (size_t i = 1; i < part.size(); ++i) {
        const auto hit = whole.size() >= segment + 2
                             ? FindSegmentNearInRange(whole, segment, whole.size(), part[i], kCutRounding, 1, false)
                             : std::nullopt;
        if (!hit)
            return false;
        segment = hit->segment;
    }
    return true;
}

bool SameTurn(const turn_t& before, const turn_t& after) {
    const auto along_via = [&] {
        // A vertex added to the via road, or a node made on it, leaves it where it ran.
        return before.via.empty() == after.via.empty() &&
               (before.via.empty() || (Near(before.via.back(), after.via.back()) && RunsAlong(after.via, before.via)));
    };
    return Near(before.node, after.node) && RunsAlong(after.from, before.from) && along_via() &&
           RunsAlong(after.to, before.to);
}

// A vertex that a command moves, and where to. Of one road, or of every road that meets at its node.
struct moved_t {
    point_t from;
    point_t to;
    int32_t road_id = kNoRoadId;  // None for a node's points.
};

void Move(turn_t& turn, const moved_t& moved) {
    const auto move = [&](points_t& path, int32_t road) {
        for (point_t& point : path) {
            if ((moved.road_id == kNoRoadId || road == moved.road_id) && Near(point, moved.from))
                point = moved.to;
        }
    };
    move(turn.from, turn.from_road);
    move(turn.via, turn.via_road);
    move(turn.to, turn.to_road);
    turn.node = turn.from.empty() ? point_t{} : turn.from[0];
}

enum class report_t {
    kRemoved,     // The command says how many restrictions it removed.
    kLeftBehind,  // A cut and its paste: the paste says how many did not come with the roads.
};

// One command at one place, with what its judge must know beyond the restrictions before and after it.
struct law_case_t {
    std::string command;
    std::string place;  // The kind of node, road or border.
    std::string which;
    const char* sample = "map/junctions.mp";
    std::function<void()> run;
    std::function<void()> prepare = [] {};
    report_t report = report_t::kRemoved;
    std::optional<moved_t> moved;
    // Roads, by their place in Roads(), whose copies are pasted beside them with the restrictions among them.
    std::vector<int> copied;
    // A sample whose restrictions come into the document with it.
    const char* added = nullptr;
    const restriction_command_t* row = nullptr;  // A row of the hand-made table, with its own checks.
};

// The live roads of the document, in the order in which they were made.
std::vector<rgn_t*> Roads() {
    std::vector<rgn_t*> roads;
    for (rgn_t* object : LiveObjects(g_Map)) {
        if (object->kind == kPolyline && object->HasRGNodes())
            roads.push_back(object);
    }
    return roads;
}

rgn_t& Road(int index) {
    return *Roads().at(index);
}

std::vector<const rg_node_t*> NodesOf(const rgn_t& road) {
    std::vector<const rg_node_t*> nodes;
    for (const rgn_element_t& element : road.elements) {
        for (const rg_node_t* node : element.node_refs) {
            if (node && !element.deleted && std::ranges::count(nodes, node) == 0)
                nodes.push_back(node);
        }
    }
    return nodes;
}

bool IsViaNode(const rg_node_t* node) {
    return std::ranges::any_of(g_Map.restrictions, [&](const auto& entry) {
        return entry.second.via_end && (entry.first == node || entry.second.via_end == node);
    });
}

// Whether another road shares two nodes with the road, one of them `node` when it is given.
bool RunsBesideAnother(const rgn_t& road, const rg_node_t* node = nullptr) {
    const std::vector<const rg_node_t*> nodes = NodesOf(road);
    for (const rgn_t* other : Roads()) {
        const std::vector<const rg_node_t*> others = NodesOf(*other);
        const auto shared =
            std::ranges::count_if(nodes, [&](const rg_node_t* n) { return std::ranges::count(others, n); });
        if (other != &road && shared >= 2 && (!node || std::ranges::count(others, node)))
            return true;
    }
    return false;
}

struct passes_t {
    bool ring = false;   // A road closes at the node.
    bool loop = false;   // A road comes back to the node where it ends.
    bool eight = false;  // A road passes the node twice between its ends.
};

passes_t PassesAt(const rgn_t& road, const rg_node_t* node) {
    passes_t passes;
    for (const rgn_element_t& element : road.elements) {
        if (element.deleted || element.node_refs.empty())
            continue;
        for (const rg_node_t* n : element.node_refs) {
            if (!n || (node && n != node))
                continue;
            const rg_node_t* first = element.NodeAt(0);
            const rg_node_t* last = element.NodeAt(element.points.size() - 1);
            const bool at_end = n == first || n == last;
            const bool twice = std::ranges::count(element.node_refs, n) > 1;
            passes.ring |= first == n && last == n;
            passes.loop |= twice && at_end && !(first == n && last == n);
            passes.eight |= twice && !at_end;
        }
    }
    return passes;
}

std::string KindOfNode(const rg_node_t* node) {
    if (!node)
        return "a vertex without a node";
    std::vector<const rgn_t*> roads;
    passes_t passes;
    bool levels = false;
    for (const rgn_t* road : Roads()) {
        if (std::ranges::count(NodesOf(*road), node) == 0)
            continue;
        roads.push_back(road);
        const passes_t here = PassesAt(*road, node);
        passes.ring |= here.ring;
        passes.loop |= here.loop;
        passes.eight |= here.eight;
        levels |= road->elements.size() > 1;
    }
    if (passes.ring)
        return "a ring's closing node";
    if (passes.loop)
        return "a loop's return";
    if (passes.eight)
        return "a figure of eight's crossing";
    if (IsViaNode(node))
        return "a via road's node";
    if (std::ranges::any_of(roads, [&](const rgn_t* road) { return RunsBesideAnother(*road, node); }))
        return "two roads between the same nodes";
    if (roads.size() > 1)
        return levels ? "a road on two levels" : "a plain junction";
    return "a road's end";
}

std::string KindOfRoad(const rgn_t& road) {
    const passes_t passes = PassesAt(road, nullptr);
    if (passes.ring)
        return "a ring";
    if (passes.loop)
        return "a loop";
    if (passes.eight)
        return "a figure of eight";
    if (std::ranges::any_of(g_Map.restrictions, [&](const auto& entry) { return entry.second.via_road == &road; }))
        return "a via road";
    if (RunsBesideAnother(road))
        return "one of two roads between the same nodes";
    if (road.elements.size() > 1)
        return "a road on two levels";
    return "a road at a junction";
}

std::string NameOf(const rgn_t& road) {
    return std::string(road.label) + " " + std::to_string(road.ExtraOrDefault().road_id);
}

void CutAndPaste(std::vector<rgn_t*> roads, bool cut) {
    g_Selection.clear();
    for (rgn_t* road : roads)
        g_Selection.push_back({road});
    const std::string block = WriteMapFragment(g_Map, g_Selection);
    if (cut)
        DeleteSelection();
    PasteMapFragment(block);
}

void AddSample(const char* sample) {
    map_t added = LoadSampleMap(sample);
    AddMap(added);
}

// The commands at each vertex of each road of the sample.
void AddVertexCases(const char* sample, std::vector<law_case_t>& cases) {
    const std::vector<rgn_t*> roads = Roads();
    for (int k = 0; k < std::ssize(roads); ++k) {
        const rgn_t& road = *roads[k];
        for (int e = 0; e < std::ssize(road.elements); ++e) {
            const points_t& points = road.elements[e].points;
            const int count = static_cast<int>(points.size());
            for (int i = 0; i < count; ++i) {
                const rg_node_t* node = road.GetNodeRef(e, i);
                const std::string place = KindOfNode(node);
                const std::string which = NameOf(road) + " at " + std::to_string(e) + "/" + std::to_string(i);
                const auto add = [&](std::string command, std::function<void()> run) -> law_case_t& {
                    return cases.emplace_back(law_case_t{std::move(command), place, which, sample, std::move(run)});
                };
                const auto middle = [&](int a) {
                    return point_t{(points[a].x + points[a + 1].x) / 2, (points[a].y + points[a + 1].y) / 2};
                };
                if (count > 2)
                    add("delete vertex", [=] { DeletePoint(Road(k), e, i); });
                if (i > 0)
                    add("add vertex before", [=, point = middle(i - 1)] { AddPoint(Road(k), e, i - 1, point); });
                if (i + 1 < count)
                    add("add vertex after", [=, point = middle(i)] { AddPoint(Road(k), e, i, point); });
                // Where a save puts it, or the judge would see it a little apart. A vertex of an element without
                // nodes lies on no turn.
                const auto saved = [](float value) { return static_cast<float>(std::round(value * 1e5) / 1e5); };
                const point_t to{saved(points[i].x + 0.0002f), saved(points[i].y + 0.0001f)};
                law_case_t& move = add("move vertex", [=] { MovePoint(Road(k), e, i, to); });
                if (!road.elements[e].node_refs.empty())
                    move.moved = moved_t{points[i], to, node ? kNoRoadId : road.ExtraOrDefault().road_id};
                if (road.elements[e].level == 0 && CanConnectNodes(road, e, i))
                    add("connect", [=] { ConnectNodes(Road(k), e, i); });
                if (CanDisconnectNodes(road, e, i)) {
                    add("disconnect", [=] { DisconnectNodes(Road(k), e, i); });
                    add("disconnect and connect again", [=] {
                        DisconnectNodes(Road(k), e, i);
                        ConnectNodes(Road(k), e, i);
                    });
                }
                if (0 < i && i + 1 < count)
                    add("split", [=] { SplitPolyline(Road(k), e, i); });
            }
        }
    }
}

// The commands on each road, and on each pair of roads that meet.
void AddRoadCases(const char* sample, std::vector<law_case_t>& cases) {
    const std::vector<rgn_t*> roads = Roads();
    for (int k = 0; k < std::ssize(roads); ++k) {
        const std::string place = KindOfRoad(*roads[k]);
        const std::string which = NameOf(*roads[k]);
        const auto add = [&](std::string command, std::function<void()> run) -> law_case_t& {
            return cases.emplace_back(law_case_t{std::move(command), place, which, sample, std::move(run)});
        };
        add("delete road", [=] { DeleteObject(Road(k)); });
        add("reverse", [=] { SelectAndRun({&Road(k)}, ReverseSelectedPolylines); });
        add("cut and paste", [=] { CutAndPaste({&Road(k)}, true); }).report = report_t::kLeftBehind;
        add("copy and paste", [=] { CutAndPaste({&Road(k)}, false); }).copied = {k};
        add("change type", [=] { ChangeObjectType(Road(k), 0x01); });
        add("make a polygon", [=] { ConvertObjectKind(Road(k), 0x17, kPolygon); });
        if (CanClosePolylineElement(roads[k]->elements[0]))
            add("close", [=] { SelectAndRun({&Road(k)}, CloseSelectedPolylines); });
        for (int e = 0; e < std::ssize(roads[k]->elements); ++e) {
            add("delete element", [=] { DeleteElement(Road(k), e); });
            add("extract element", [=] { ExtractElement(Road(k), e); });
            add("copy element to the next level",
                [=, level = roads[k]->elements[e].level + 1] { CopyElement(level, Road(k), e); });
        }
        const std::vector<const rg_node_t*> nodes = NodesOf(*roads[k]);
        for (int j = 0; j < std::ssize(roads); ++j) {
            const auto meets = [&](const rg_node_t* node) { return std::ranges::count(NodesOf(*roads[j]), node) > 0; };
            if (j == k || std::ranges::none_of(nodes, meets))
                continue;
            const std::string pair = which + " with " + NameOf(*roads[j]);
            g_Selection = {{roads[k]}, {roads[j]}};
            if (CanMergePolylines())
                cases.push_back({"merge", place, pair, sample, [=] {
                                     SelectAndRun({&Road(k), &Road(j)}, MergeSelectedPolylines);
                                 }});
            if (CanJoinObjects())
                cases.push_back({"join", place, pair, sample, [=] {
                                     SelectAndRun({&Road(k), &Road(j)}, JoinSelectedObjects);
                                 }});
            g_Selection.clear();
        }
    }
}

// The whole-map commands, and Trim and Slice along borders through the vertices of roads and between them.
void AddMapCases(const char* sample, const char* other, std::vector<law_case_t>& cases) {
    const auto add = [&](std::string command, std::string place, std::string which,
                         std::function<void()> run) -> law_case_t& {
        return cases.emplace_back(
            law_case_t{std::move(command), std::move(place), std::move(which), sample, std::move(run)});
    };
    add("generalise", "the whole map", sample, GeneralizeAllObjects);
    add("split levels", "the whole map", sample, SplitRgnLevels);
    add("split and join levels", "the whole map", sample, [] {
        SplitRgnLevels();
        JoinRgnLevels();
    });
    add("remove duplicates", "the whole map", sample, RemoveDuplicateObjects);
    add("remove routing nodes", "the whole map", sample, RemoveRGNodes);
    for (int level = 0; CanRemoveLevel(g_Map, level); ++level)
        add("remove level", "the whole map", sample + (" level " + std::to_string(level)), [=] { RemoveLevel(level); });
    add("add", "into a map of the same ids", sample, [=] { AddSample(sample); }).added = sample;
    add("add", "into another map", other, [=] { AddSample(sample); }).added = sample;
    cases.back().sample = other;

    std::set<float> xs;
    std::set<float> ys;
    for (const rgn_t* road : Roads()) {
        for (const point_t point : road->elements[0].points) {
            xs.insert(point.x);
            ys.insert(point.y);
        }
    }
    const rect_t bounds = g_Map.bbox.Inflated(1, 1);
    const auto borders = [&](const std::set<float>& values, bool vertical) {
        for (auto value = values.begin(); value != values.end(); ++value) {
            const auto border = [&](float at, const char* place) {
                const std::string which = (vertical ? "x=" : "y=") + std::to_string(at);
                rect_t before = bounds;
                rect_t beyond = bounds;
                (vertical ? before.x1 : before.y1) = at;
                (vertical ? beyond.x0 : beyond.y0) = at;
                for (const rect_t& rect : {before, beyond}) {
                    add("trim outside", place, which, [=] { TrimMap(rect, false); });
                    add("trim inside", place, which, [=] { TrimMap(rect, true); });
                }
            };
            border(*value, "a border through vertices");
            if (std::next(value) != values.end())
                border((*value + *std::next(value)) / 2, "a border between vertices");
        }
    };
    borders(xs, true);
    borders(ys, false);
    const struct {
        float origin;
        float width;
        float height;
        const char* place;
    } grids[] = {
        {0, 0.001f, 0.001f, "cells through vertices"},          {0, 0.0005f, 0.0005f, "cells through vertices"},
        {0, 0.001f, 1000, "columns through vertices"},          {0, 1000, 0.001f, "rows through vertices"},
        {0.00025f, 0.0005f, 0.0005f, "cells between vertices"}, {0.0001f, 0.002f, 0.0015f, "cells between vertices"},
        {0, 0.0015f, 0.0015f, "cells through some vertices"},
    };
    for (const auto& [origin, width, height, place] : grids) {
        add("slice", place, std::to_string(width) + " by " + std::to_string(height),
            [=] { SliceMap(origin, width, origin, height); });
    }
}

std::vector<law_case_t> LawCases() {
    std::vector<law_case_t> cases;
    for (const restriction_command_t& row : kRestrictionCommands) {
        cases.push_back({row.name, "chosen by hand", row.name, row.sample, row.run, row.prepare});
        cases.back().row = &row;
    }
    for (const auto& [sample, other] :
         {std::pair{"map/junctions.mp", kViaRoads}, std::pair{kViaRoads, "map/junctions.mp"}}) {
        g_Map = LoadSampleMap(sample);
        AddVertexCases(sample, cases);
        AddRoadCases(sample, cases);
        AddMapCases(sample, other, cases);
    }
    return cases;
}

// What the paste said that the copy left behind.
int LeftBehindRestrictions() {
    constexpr std::string_view kCount = " turn restriction(s) and ";
    int count = 0;
    for (const std::string& report : g_TestHost.boxes) {
        if (report.find(kCount) != report.npos)
            count += std::stoi(report);
    }
    return count;
}

// The document's restrictions that name one of the roads.
int RestrictionsNaming(const std::vector<int>& indexes) {
    std::vector<const rgn_t*> roads;
    for (const int index : indexes)
        roads.push_back(&Road(index));
    return static_cast<int>(std::ranges::count_if(g_Map.restrictions, [&](const auto& entry) {
        const restriction_t& r = entry.second;
        return std::ranges::count(roads, r.road_from) || std::ranges::count(roads, r.road_to) ||
               std::ranges::count(roads, r.via_road);
    }));
}

struct outcome_t {
    int before = 0;
    int after = 0;
    int reported = 0;
    int broke = 0;  // Of the cases.
};

outcome_t Judge(const law_case_t& law) {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failures = result.total_part_count();
    ClearUndoRedo();
    g_Selection.clear();
    g_TestHost.boxes.clear();
    g_Map = LoadSampleMap(law.sample);
    law.prepare();
    const std::vector<std::string> before = TurnsOf(Saved());
    std::vector<turn_t> placed_before = TurnsByPlace(Saved());
    if (law.added) {
        std::ranges::copy(TurnsByPlace(ReadTestFile(SamplePath(law.added))), std::back_inserter(placed_before));
    }
    if (law.moved) {
        for (turn_t& turn : placed_before)
            Move(turn, *law.moved);
    }
    const int named = RestrictionsNaming(law.copied);
    const size_t steps = g_UndoList.size();

    law.run();
    const int reported = law.report == report_t::kLeftBehind ? LeftBehindRestrictions() : ReportedRestrictions();
    const std::string saved = Saved();
    const std::vector<std::string> after = TurnsOf(saved);
    std::vector<turn_t> placed_after = TurnsByPlace(saved);
    int gone = 0;
    for (const turn_t& turn : placed_before) {
        const auto same =
            std::ranges::find_if(placed_after, [&](const turn_t& other) { return SameTurn(turn, other); });
        if (same == placed_after.end())
            ++gone;
        else
            placed_after.erase(same);
    }
    // A pasted copy of roads forbids on them the turns that the restrictions among the originals forbid.
    int copies = 0;
    if (!law.copied.empty()) {
        copies = static_cast<int>(std::erase_if(placed_after, [&](const turn_t& turn) {
            return std::ranges::any_of(placed_before, [&](const turn_t& other) { return SameTurn(other, turn); });
        }));
        EXPECT_EQ(copies + LeftBehindRestrictions(), named) << "restrictions copied and left behind";
    }
    for (const turn_t& turn : placed_after)
        ADD_FAILURE() << "forbids a turn that no restriction forbade: " << turn.text;
    EXPECT_EQ(gone, reported);
    EXPECT_EQ(std::ssize(after), std::ssize(placed_before) - reported + copies);
    if (law.row && law.row->same_points && reported == 0) {
        EXPECT_EQ(PointsOf(after), PointsOf(before));
    }
    if (law.row && law.row->kept) {
        EXPECT_PRED2(Contains, testing::PrintToString(after), law.row->kept);
    }

    // A command that cannot be undone empties the history.
    if (g_UndoList.size() > steps) {
        const size_t done = g_UndoList.size() - steps;
        for (size_t i = 0; i < done; ++i)
            UndoLastAction();
        EXPECT_EQ(TurnsOf(Saved()), before) << "after Undo";
        for (size_t i = 0; i < done; ++i)
            RedoLastAction();
        EXPECT_EQ(TurnsOf(Saved()), after) << "after Redo";
    }
    return {static_cast<int>(placed_before.size()), static_cast<int>(after.size()), reported,
            result.total_part_count() > failures ? 1 : 0};
}

// With RESTRICTION_LAW_TABLE set, the test prints what each command did at each kind of place: the cases, the
// restrictions before and after them and those reported gone, in all, and the cases that broke the law.
void PrintTable(const std::map<std::pair<std::string, std::string>, std::pair<int, outcome_t>>& rows) {
    std::cout << "| command | place | cases | before | after | reported | broke |\n|---|---|---|---|---|---|---|\n";
    for (const auto& [key, row] : rows) {
        const auto& [cases, sum] = row;
        std::cout << "| " << key.first << " | " << key.second << " | " << cases << " | " << sum.before << " | "
                  << sum.after << " | " << sum.reported << " | " << sum.broke << " |\n";
    }
}

using RestrictionLaw = CMapOperationTest;

TEST_F(RestrictionLaw, EveryRestrictionForbidsTheSameTurnOrIsReported) {
    std::map<std::pair<std::string, std::string>, std::pair<int, outcome_t>> rows;
    const std::vector<law_case_t> cases = LawCases();
    for (const law_case_t& law : cases) {
        SCOPED_TRACE(law.command + " at " + law.place + ": " + law.which + " of " + law.sample);
        const outcome_t outcome = Judge(law);
        auto& [count, sum] = rows[{law.command, law.place}];
        ++count;
        sum.before += outcome.before;
        sum.after += outcome.after;
        sum.reported += outcome.reported;
        sum.broke += outcome.broke;
    }
    if (std::getenv("RESTRICTION_LAW_TABLE"))
        PrintTable(rows);
}

}  // namespace
