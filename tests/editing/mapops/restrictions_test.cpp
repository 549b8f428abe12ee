// The law of turn restrictions: after any command that touches roads or their nodes, each restriction forbids the
// same turn as before, judged by place (where its node lies, and where the roads run from it to its traffic points),
// or its turn is gone and the command's report counts it. No restriction forbids a turn that none forbade before.
// Undo and Redo give back the restrictions of before and after exactly.
#include <cmath>
#include <optional>

#include "editing/mapops/restriction_commands.h"
#include "geometry/predicates.h"
#include "mapops_test.h"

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
};

std::vector<turn_t> TurnsByPlace(std::string_view saved) {
    const map_t map = MapFromText(saved);
    std::vector<turn_t> turns;
    for (const auto& [node, restriction] : map.restrictions) {
        turn_t& turn = turns.emplace_back();
        const auto id = [](const rg_node_t* node) { return node ? std::to_string(node->id) : "-"; };
        turn.text = id(restriction.road_from->NeighbourNode(node, !restriction.from_dir, restriction.from_place)) +
                    "," + id(node) + "," +
                    id(restriction.road_to->NeighbourNode(node, restriction.to_dir, restriction.to_place));
        turn.from = PathFrom(*restriction.road_from, node, !restriction.from_dir, restriction.from_place);
        if (restriction.via_road) {
            turn.via =
                PathFrom(*restriction.via_road, node, restriction.via_dir, restriction.via_place, restriction.via_end);
            turn.text += "," + id(restriction.via_end);
        }
        turn.to = PathFrom(*restriction.road_to, restriction.TurnNode(), restriction.to_dir, restriction.to_place);
        turn.node = turn.from.at(0);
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
                             ? FindSegmentNearInRange(whole, segment, whole.size(), part[i], 2e-6f, 1, false)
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

using RestrictionLaw = CMapOperationTest;

TEST_F(RestrictionLaw, EveryRestrictionForbidsTheSameTurnOrIsReported) {
    for (const restriction_command_t& command : kRestrictionCommands) {
        SCOPED_TRACE(command.name);
        OpenJunctions(command);
        const std::vector<std::string> before = TurnsOf(Saved());
        const std::vector<turn_t> placed_before = TurnsByPlace(Saved());
        ASSERT_GE(before.size(), 3u);

        command.run();
        const int reported = ReportedRestrictions();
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
        for (const turn_t& turn : placed_after)
            ADD_FAILURE() << "forbids a turn that no restriction forbade: " << turn.text;
        EXPECT_EQ(gone, reported);
        EXPECT_EQ(std::ssize(after), std::ssize(before) - reported);
        if (command.same_points && reported == 0) {
            EXPECT_EQ(PointsOf(after), PointsOf(before));
        }
        if (command.kept) {
            EXPECT_PRED2(Contains, testing::PrintToString(after), command.kept);
        }

        UndoLastAction();
        EXPECT_EQ(TurnsOf(Saved()), before) << "after Undo";
        RedoLastAction();
        EXPECT_EQ(TurnsOf(Saved()), after) << "after Redo";
    }
}

}  // namespace
