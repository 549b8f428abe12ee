// Whole-map commands that run out of memory wherever it may be: each either runs through or leaves the map, the
// selection and the history as they were.
#include "core/out_of_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/document.h"
#include "editing/generalize.h"
#include "editing/map_actions.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/convert_labels.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "mapops_test.h"
#include "support/allocation_budget.h"

namespace {

struct command_t {
    const char* name;
    std::function<void()> run;
    // It tells what it did in a box: when that box runs out, another says that memory ran out.
    bool reports = false;
    // Running out anywhere, it names the room that it needs.
    bool names_its_room = false;
};

const command_t kCommands[] = {
    {"upper case", [] { ConvertAllLabels(label_conversion_t::kUpperCase, nullptr); }},
    {"generalize", GeneralizeAllObjects, true},
    {"join levels", JoinRgnLevels},
    {"split levels", SplitRgnLevels},
    {"remove duplicates", RemoveDuplicateObjects, true, true},
    {"remove routing nodes", RemoveRGNodes},
    {"remove holes", RemoveHoles},
    {"trim",
     [] {
         TrimMap({37.6f, 55.6f, 37.63f, 55.63f}, false);
     }},
    {"slice", [] { SliceMap(0, 0.005f, 0, 0.005f); }},
    {"insert level", [] { InsertLevel(1); }},
    {"union", [] { ApplyBooleanOperation(boUnion); }},
};

std::string Names(const action_list_t& list) {
    std::string names;
    for (const auto& action : list)
        names += action->GetName() + ";";
    return names;
}

// All that a failed command must leave as it was.
struct state_t {
    std::string map;
    std::string undo;
    std::string redo;
    selection_t selection;
    bool modified;

    static state_t Now() {
        map_t copy;
        copy.CopyFrom(g_Map);
        return {SaveToText(copy), Names(g_UndoList), Names(g_RedoList), g_Selection, g_MapModified};
    }

    void Expect(const char* what) const {
        const state_t now = Now();
        EXPECT_EQ(now.map, map) << what;
        EXPECT_EQ(now.undo, undo) << what;
        EXPECT_EQ(now.redo, redo) << what;
        EXPECT_TRUE(std::ranges::equal(now.selection, selection, [](const auto& a, const auto& b) {
            return a.IsSamePiece(b);
        })) << what;
        EXPECT_EQ(now.modified, modified) << what;
    }
};

bool AskedToLoseTheHistory() {
    return std::ranges::any_of(g_TestHost.boxes,
                               [](const std::string& box) { return box.find("cannot be undone") != box.npos; });
}

class OutOfMemory : public CMapOperationTest {
protected:
    // The town twice over, with a step to undo and one to redo, and two polygons selected.
    OutOfMemory() { Reset(); }

    static void Reset() {
        ClearUndoRedo();
        g_Map = LoadSampleMap("map/town.mp");
        g_Map.Merge(*std::make_unique<map_t>(LoadSampleMap("map/town.mp")));
        ConvertAllLabels(label_conversion_t::kCapitalize, nullptr);
        ConvertAllLabels(label_conversion_t::kLowerCase, nullptr);
        UndoLastAction();
        Select({&g_Map.objects[kPolygon].front(), &g_Map.objects[kPolygon].back()});
    }
};

}  // namespace

TEST_F(OutOfMemory, AWholeMapCommandRunsThroughOrLeavesAll) {
    g_TestHost.answer_yes = false;
    for (const command_t& command : kCommands) {
        Reset();
        g_TestHost.boxes.clear();
        const state_t before = state_t::Now();
        const size_t depth = g_UndoList.size();
        bool done = false;
        std::set<double> failed_asking;
        const int failures = RunOutOfMemoryEverywhere(
            [&] {
                if (done)
                    return;
                g_TestHost.boxes.clear();
                try {
                    command.run();
                } catch (const COutOfMemory& error) {
                    const allocation_pause_t pause;
                    failed_asking.insert(error.RequestedMegabytes());
                    throw;
                }
                // Without memory for the backup it asks, and is told no.
                if (AskedToLoseTheHistory())
                    throw COutOfMemory(0, 0);
                const allocation_pause_t pause;
                EXPECT_TRUE(!command.reports || !g_TestHost.boxes.empty()) << command.name << " is done, and silent";
            },
            [&] {
                // Only the report of what was done ran out.
                done = Names(g_UndoList) != before.undo;
                if (!done)
                    before.Expect(command.name);
            });
        EXPECT_GT(failures, 10) << command.name;
        // The room that it is given, whichever block fails; not the size of that block.
        EXPECT_TRUE(!command.names_its_room || failed_asking.size() == 1) << command.name;
        if (testing::Test::HasFailure())
            return;

        const state_t after = state_t::Now();
        // The union sorts the rings of its polygon in a step of its own.
        const size_t steps = g_UndoList.size() - depth;
        // Undo and Redo of each step, which may run out too.
        for (void (*step)() : {UndoLastAction, RedoLastAction}) {
            for (size_t i = 0; i < steps; ++i) {
                const state_t from = state_t::Now();
                RunOutOfMemoryEverywhere(step, [&] { from.Expect(command.name); });
            }
        }
        EXPECT_EQ(state_t::Now().map, after.map) << command.name;
        for (size_t i = 0; i < steps; ++i)
            UndoLastAction();
        EXPECT_EQ(state_t::Now().map, before.map) << command.name;
    }
}

// Told to go on without a backup, a command that runs out leaves what it has done, in a map that is whole, and no
// history to go back through it; or, when it had done nothing yet, all as it was.
TEST_F(OutOfMemory, WithoutABackupWhatIsDoneStaysInAWholeMap) {
    g_TestHost.free_memory = 0;
    map_t town;
    town.CopyFrom(g_Map);
    state_t before;
    // Those that run as groups of actions have no backup to do without.
    for (const command_t& command : std::span(kCommands).first(std::size(kCommands) - 2)) {
        RunOutOfMemoryEverywhere(
            [&] {
                {
                    const allocation_pause_t pause;
                    g_Selection.clear();
                    ClearUndoRedo();
                    g_Map.CopyFrom(town);
                    ChangeMapHeader(g_Map.header);
                    g_TestHost.boxes.clear();
                    g_TestHost.redraws = 0;
                    before = state_t::Now();
                }
                command.run();
            },
            [&] {
                if (state_t::Now().map == before.map) {
                    before.Expect(command.name);
                } else if (AskedToLoseTheHistory()) {
                    EXPECT_TRUE(g_UndoList.empty() && g_RedoList.empty()) << command.name;
                    EXPECT_TRUE(g_MapModified) << command.name;
                    EXPECT_GT(g_TestHost.redraws, 0) << command.name;
                }
                state_t::Now();
            });
        if (testing::Test::HasFailure())
            return;
    }
}
