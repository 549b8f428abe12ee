// The law of turn restrictions: no command that deletes or replaces a road loses a restriction that the map can still
// hold. A restriction may go with the node it stands at, or be counted in the command's report; every other one is
// saved again, with the same traffic points where the command makes no new node.
#include <map>
#include <set>

#include "editing/mapops/restriction_commands.h"
#include "mapops_test.h"

namespace {

std::string Saved() {
    map_t copy;
    copy.CopyFrom(g_Map);
    return SaveToText(copy);
}

// The traffic points alone; and how many restrictions each node has.
std::vector<std::string> PointsOf(const std::vector<std::string>& turns) {
    std::vector<std::string> points;
    for (const std::string& turn : turns)
        points.push_back(turn.substr(0, turn.find(' ')));
    std::ranges::sort(points);
    return points;
}

std::map<std::string, int> CountByNode(const std::vector<std::string>& turns) {
    std::map<std::string, int> counts;
    for (const std::string& turn : turns) {
        const size_t middle = turn.find(',') + 1;
        ++counts[turn.substr(middle, turn.find(',', middle) - middle)];
    }
    return counts;
}

// The ids of the nodes that the roads of a saved map use.
std::set<std::string> UsedNodes(std::string_view saved) {
    map_t map = MapFromText(saved);
    std::set<std::string> ids;
    for (const rg_node_t& node : map.rg_nodes) {
        if (node.ref_count > 0)
            ids.insert(std::to_string(node.id));
    }
    return ids;
}

using RestrictionLaw = CMapOperationTest;

TEST_F(RestrictionLaw, NoCommandLosesARestrictionThatTheMapCanHold) {
    for (const restriction_command_t& command : kRestrictionCommands) {
        SCOPED_TRACE(command.name);
        OpenJunctions(command);
        const std::vector<std::string> before = TurnsOf(Saved());
        ASSERT_GE(before.size(), 9u);

        const int reported = command.run();
        const std::string saved = Saved();
        const std::vector<std::string> after = TurnsOf(saved);
        const std::map<std::string, int> counts = CountByNode(after);
        const std::set<std::string> used = UsedNodes(saved);
        // Those at nodes that no road uses went with their nodes; the others only in the report.
        int gone = 0;
        int dropped = 0;
        for (const auto& [node, count] : CountByNode(before)) {
            const int left = counts.contains(node) ? counts.at(node) : 0;
            EXPECT_LE(left, count) << "at node " << node;
            (used.contains(node) ? dropped : gone) += count - left;
        }
        EXPECT_EQ(dropped, reported);
        EXPECT_EQ(std::ssize(after), std::ssize(before) - gone - reported);
        if (command.same_points && reported == 0 && gone == 0) {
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
