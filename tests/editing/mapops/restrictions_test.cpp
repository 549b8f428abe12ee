// The law of turn restrictions: no command that deletes or replaces a road loses a restriction that the map can still
// hold. A restriction may go with the node it stands at, or be counted in the command's report; every other one is
// saved again, with the same traffic points where the command makes no new node.
#include <map>
#include <set>

#include "editing/generalize.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/merge_objects.h"
#include "editing/mapops/rgn_levels.h"
#include "mapops_test.h"

namespace {

struct command_t {
    const char* name;
    // Answers the number of restrictions that the command reports removed.
    int (*run)();
    // The command makes no node, so each restriction that stays keeps its traffic points.
    bool same_points;
    // A restriction that the document must save afterwards, with its roads.
    const char* kept = nullptr;
    // Readies the map, before the restrictions are counted.
    void (*prepare)() = [] {};
};

rgn_t& Road(std::string_view label, int nth = 0) {
    for (rgn_t* object : LiveObjects(g_Map)) {
        if (object->label == label && nth-- == 0)
            return *object;
    }
    throw std::out_of_range(std::string(label));
}

int SelectAnd(std::vector<rgn_t*> objects, void (*run)()) {
    g_Selection.clear();
    for (rgn_t* object : objects)
        g_Selection.push_back({object});
    run();
    return 0;
}

// clang-format off
const command_t kCommands[] = {
    {"remove duplicates", [] { return FindAndDeleteDuplicates().restrictions; }, true, "20,10,12 2,1"},
    // The road that stays has no nodes: the copy's restriction cannot go to it.
    {"remove a routable copy", [] { return FindAndDeleteDuplicates().restrictions; }, true, nullptr,
     [] { Road("Side").elements[0].node_refs.clear(); g_Map.RefreshRGNodes(true); }},
    {"trim outside", [] { TrimMap({9.99f, 49.99f, 10.01f, 50.0115f}, false); return 0; }, false, "12,10,20 1,2"},
    {"trim inside", [] { TrimMap({9.99f, 50.015f, 10.01f, 50.025f}, true); return 0; }, false, "4,2,9 3,4"},
    {"slice", [] { SliceMap(0, 0.0015f, 0, 0.0015f); return 0; }, false},
    {"split levels", [] { SplitRgnLevels(); return 0; }, true, "40,41,43 9,10"},
    {"split and join levels", [] { SplitRgnLevels(); JoinRgnLevels(); return 0; }, true, "40,41,43 9,10"},
    {"generalise", [] { GeneralizeAllObjects(); return 0; }, true, "20,10,11 2,1"},
    {"union", [] { return SelectAnd({&Road("Park"), &Road("Park", 1)}, [] { ApplyBooleanOperation(boUnion); }); }, true},
    {"merge", [] { return SelectAnd({&Road("East"), &Road("East", 1)}, MergeSelectedPolylines); }, true, "52,51,53 11,13"},
    {"join", [] { return SelectAnd({&Road("East"), &Road("East", 1)}, JoinSelectedObjects); }, true, "52,51,53 11,13"},
    {"merge a loop", [] { return SelectAnd({&Road("Stem"), &Road("Branch")}, MergeSelectedPolylines); }, true, "4,2,9 3,3"},
    {"join a roundabout", [] { return SelectAnd({&Road("Ring"), &Road("Side")}, JoinSelectedObjects); }, true, "12,10,20 1,1"},
};
// clang-format on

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
    for (const command_t& command : kCommands) {
        SCOPED_TRACE(command.name);
        ClearUndoRedo();
        g_Map = LoadSampleMap("map/junctions.mp");
        command.prepare();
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
