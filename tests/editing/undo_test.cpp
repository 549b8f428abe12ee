#include "editing/undo.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "editing/create_actions.h"
#include "editing/history_walk.h"
#include "support/allocation_budget.h"
#include "support/built_maps.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

// What the actions have done: a letter for each Execute and Redo, a minus and the letter for each Undo.
std::string g_Trace;

struct traits_t {
    undo_mode_t mode = umUndoable;
    int bookmark_id = 0;
    bool reports_own_errors = false;
    std::function<bool()> work = [] { return true; };
};

class CTestAction : public CEditAction {
public:
    CTestAction(std::string name, traits_t traits) : name_(std::move(name)), traits_(std::move(traits)) {}

    std::string GetName() const override { return name_; }
    undo_mode_t GetUndoMode() const override { return traits_.mode; }
    int GetBookmarkId() const override { return traits_.bookmark_id; }
    bool ReportsOwnErrors() const override { return traits_.reports_own_errors; }
    bool Execute() override {
        g_Trace += name_;
        return traits_.work();
    }
    void Undo() override { g_Trace += "-" + name_; }

private:
    std::string name_;
    traits_t traits_;
};

bool Perform(const char* name, traits_t traits = {}) {
    return PerformAction<CTestAction>(name, std::move(traits));
}

std::string History() {
    std::string names;
    for (const auto& action : g_UndoList)
        names += action->GetName() + ";";
    return names;
}

bool RenameAndSelectFirstObject() {
    g_Map.first_created->label = "new";
    g_Selection = {{g_Map.first_created}};
    return true;
}

class Undo : public testing::Test {
protected:
    Undo() {
        g_Trace.clear();
        g_Map = MapWithLevels();
        object_ = &AddPoint(g_Map, {});
        object_->label = "old";
        g_Selection = {{object_}};
    }

    bool IsAsAtFirst() const {
        return g_Map.first_created == object_ && object_->label == "old" && g_Selection.size() == 1 &&
               g_Selection[0].object == object_ && !g_MapModified;
    }

    rgn_t* object_;
};

}  // namespace

TEST_F(Undo, BringsBackTheSelectionAndTheModifiedFlag) {
    Perform("a");
    g_Selection.clear();
    Perform("b");
    UndoLastAction();
    EXPECT_TRUE(g_MapModified && g_Selection.empty());
    UndoLastAction();
    UndoLastAction();
    EXPECT_TRUE(IsAsAtFirst());

    RedoLastAction();
    EXPECT_TRUE(g_MapModified);
    Perform("c");
    RedoLastAction();
    EXPECT_EQ(g_Trace, "ab-b-aac");
    EXPECT_EQ(History(), "a;c;");
}

TEST_F(Undo, AsksForARecountOfTheNodesAfterEveryStep) {
    for (void (*step)() : {+[] { Perform("a"); }, UndoLastAction, RedoLastAction}) {
        g_Map.routing_dirty = false;
        step();
        EXPECT_TRUE(g_Map.routing_dirty);
    }
}

TEST_F(Undo, AFailedActionIsReportedOnceAndLeavesTheHistory) {
    Perform("a");
    UndoLastAction();
    EXPECT_FALSE(Perform("b", {.work = [] { return false; }}));
    EXPECT_FALSE(Perform("c", {.mode = umNeedsBackup, .reports_own_errors = true, .work = [] { return false; }}));
    EXPECT_EQ(g_TestHost.boxes, std::vector<std::string>{"The action failed:\n b."});
    EXPECT_TRUE(CanRedo() && !CanUndo() && !g_MapModified);
}

TEST_F(Undo, AsksBeforeAnActionThatCostsTheHistory) {
    g_TestHost.free_memory = 0;
    for (const undo_mode_t mode : {umNotUndoable, umNeedsBackup}) {
        g_TestHost.boxes.clear();
        g_TestHost.answer_yes = false;
        g_Trace.clear();
        EXPECT_TRUE(Perform("a", {mode}));
        Perform("b");
        EXPECT_FALSE(Perform("c", {mode}));
        EXPECT_EQ(History(), "b;");

        g_TestHost.answer_yes = true;
        EXPECT_TRUE(Perform("d", {mode}));
        EXPECT_EQ(g_Trace, "abd");
        EXPECT_TRUE(!CanUndo() && g_MapModified);
        ASSERT_EQ(g_TestHost.boxes.size(), 2u);
        EXPECT_TRUE(g_TestHost.boxes[0].starts_with("Please be aware that the action cannot be undone later:\n 'c'."));
    }
}

TEST_F(Undo, AWholeMapActionNeverLeavesTheSelectionInTheBackup) {
    Perform("a", {.mode = umNeedsBackup, .work = RenameAndSelectFirstObject});
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(g_Map.first_created->label == "new" && g_Selection.empty());
        UndoLastAction();
        EXPECT_TRUE(IsAsAtFirst());
        RedoLastAction();
    }
    EXPECT_EQ(g_Trace, "a-a-a");
}

// The backup is taken with room held beside it: where the copy would fit, but not the action too, the user is asked
// to go on without Undo, and the action then has the room that the copy would have taken.
TEST_F(Undo, AWholeMapActionThatWouldFindNoRoomBesideItsBackupAsksToGoOnWithoutIt) {
    for (int i = 0; i < 1000; ++i)
        AddPoint(g_Map, {static_cast<float>(i), 0});
    Perform("a");
    uint64_t copy_size = 0;
    {
        const allocation_room_t room(UINT32_MAX);
        map_t copy;
        copy.CopyFrom(g_Map);
        copy_size = room.Used();
    }
    // The action builds a map's worth of its own, which fits into what is left only without the copy.
    const auto build = [&] {
        const std::vector<char> built(copy_size);
        return true;
    };
    g_TestHost.answer_yes = true;
    bool done = false;
    {
        const allocation_room_t room(copy_size + copy_size / 2);
        EXPECT_NO_THROW(done = Perform("b", {.mode = umNeedsBackup, .work = build}));
    }
    EXPECT_TRUE(done);
    ASSERT_EQ(g_TestHost.boxes.size(), 1u);
    EXPECT_TRUE(g_TestHost.boxes[0].starts_with("Please be aware that the action cannot be undone later:\n 'b'."));
    EXPECT_FALSE(CanUndo());
}

// The block that fails is often a small one; the user is told of the room that such an action is given.
TEST_F(Undo, AWholeMapActionThatRunsOutNamesTheRoomThatItIsGiven) {
    for (const uint64_t free_memory : {uint64_t{0}, UINT64_MAX}) {
        g_TestHost.free_memory = free_memory;
        try {
            Perform("a", {.mode = umNeedsBackup, .work = []() -> bool { throw COutOfMemory(16, 0); }});
            ADD_FAILURE() << "the action did not run out";
        } catch (const COutOfMemory& error) {
            EXPECT_EQ(error.RequestedMegabytes(), 8) << free_memory;
        }
    }
}

TEST_F(Undo, AWholeMapActionThatFailsHalfwayLeavesTheOldObjects) {
    EXPECT_FALSE(Perform("a", {.mode = umNeedsBackup, .work = [] { return !RenameAndSelectFirstObject(); }}));
    EXPECT_TRUE(IsAsAtFirst());

    const auto run_out_of_memory = []() -> bool {
        RenameAndSelectFirstObject();
        throw std::bad_alloc();
    };
    EXPECT_THROW(Perform("b", {.mode = umNeedsBackup, .work = run_out_of_memory}), std::bad_alloc);
    EXPECT_TRUE(IsAsAtFirst());
}

TEST_F(Undo, AGroupThatRunsOutOfMemoryIsUndoneAndLeavesTheHistory) {
    Perform("a");
    Perform("b");
    UndoLastAction();
    const bool was_modified = g_MapModified;
    g_Trace.clear();
    const auto grouped = [] {
        const undo_group_t group("group");
        Perform("c");
        Perform("d");
        Perform("e", {.work = []() -> bool { throw std::bad_alloc(); }});
    };
    EXPECT_THROW(grouped(), std::bad_alloc);
    EXPECT_EQ(g_Trace, "cde-d-c");
    EXPECT_EQ(History(), "a;");
    EXPECT_TRUE(CanRedo());
    EXPECT_EQ(g_MapModified, was_modified);
    EXPECT_FALSE(IsInUndoGroup());
    // And the history goes on as before.
    RedoLastAction();
    EXPECT_EQ(History(), "a;b;");
}

TEST_F(Undo, AnUndoOrRedoThatRunsOutOfMemoryLeavesItsStepWhereItWas) {
    int runs = 0;
    Perform("a", {.work = [&]() -> bool {
                if (++runs == 2)
                    throw std::bad_alloc();
                return true;
            }});
    UndoLastAction();
    EXPECT_THROW(RedoLastAction(), std::bad_alloc);
    EXPECT_TRUE(CanRedo() && !CanUndo());
    RedoLastAction();
    EXPECT_TRUE(CanUndo() && !CanRedo());
}

// The commands' walk: what they report is what failed.
TEST_F(Undo, AStepStaysDoneWhenOnlyDrawingTheMapAfterItRunsOutOfMemory) {
    Perform("a");
    Perform("b");
    g_TestHost.on_redraw = [] { throw COutOfMemory(3 << 20, 1 << 20); };
    const struct {
        void (*walk)(int);
        const char* outcome;
        const char* history;
    } cases[] = {{UndoSteps, "What was undone stays undone.", "a;"},
                 {RedoSteps, "What was redone stays redone.", "a;b;"}};
    for (const auto& [walk, outcome, history] : cases) {
        g_TestHost.boxes.clear();
        walk(1);
        EXPECT_EQ(History(), history);
        ASSERT_EQ(g_TestHost.boxes.size(), 1u);
        EXPECT_PRED2(Contains, g_TestHost.boxes[0],
                     "Not enough free memory to draw the map:\n 3.000 MB are requested.");
        EXPECT_PRED2(Contains, g_TestHost.boxes[0], outcome);
    }
}

// The frame of a command whose work is done, when drawing it runs out: whether Undo takes the work back is as the
// history has it.
TEST_F(Undo, ADoneCommandWhosePictureRunsOutSaysWhetherUndoTakesItBack) {
    const struct {
        undo_mode_t mode;
        const char* outcome;
    } cases[] = {{umUndoable, "The command is done: Undo takes it back."},
                 {umNotUndoable, "The command is done, and cannot be undone."}};
    for (const auto& [mode, outcome] : cases) {
        Perform("a", {mode});
        g_TestHost.boxes.clear();
        try {
            throw COutOfMemory(3 << 20, 1 << 20);
        } catch (const COutOfMemory&) {
            ShowDoneCommand();
        }
        ASSERT_EQ(g_TestHost.boxes.size(), 1u);
        EXPECT_PRED2(Contains, g_TestHost.boxes[0],
                     "Not enough free memory to draw the map:\n 3.000 MB are requested.");
        EXPECT_TRUE(g_TestHost.boxes[0].ends_with(outcome)) << g_TestHost.boxes[0];
    }
}

// Without Undo, an action that runs out halfway keeps what it did and loses the history, but it is not done: the
// command tells its failure, and not one of the picture after it.
TEST_F(Undo, AnActionThatRunsOutHalfwayWithoutUndoIsNotDone) {
    Perform("a");
    g_TestHost.on_redraw = [] { throw COutOfMemory(3 << 20, 1 << 20); };
    const uint64_t changes = HistoryChanges();
    try {
        Perform("b", {.mode = umNotUndoable, .work = []() -> bool { throw COutOfMemory(5 << 20, 0); }});
        ADD_FAILURE() << "the action did not fail";
    } catch (const COutOfMemory& failure) {
        EXPECT_EQ(failure.RequestedMegabytes(), 5);
    }
    EXPECT_EQ(HistoryChanges(), changes);
    EXPECT_TRUE(!CanUndo() && !CanRedo() && g_MapModified);
    EXPECT_GT(g_TestHost.redraws, 0);
}

// Walking back through the drop-down, the steps before the one that fails are done, and shown.
TEST_F(Undo, AWalkThatRunsOutOfMemoryShowsTheStepsItHasDone) {
    for (const char* name : {"a", "b", "c"})
        Perform(name);
    RunOutOfMemoryEverywhere(
        [] {
            {
                const allocation_pause_t pause;
                while (CanRedo())
                    RedoLastAction();
                g_TestHost.redraws = 0;
            }
            UndoSteps(3);
        },
        [] { EXPECT_EQ(g_TestHost.redraws > 0, CanRedo()); });
    EXPECT_EQ(History(), "");
}

TEST_F(Undo, NestedGroupsAreOneStep) {
    {
        const undo_group_t outer("outer");
        Perform("a");
        {
            const undo_group_t inner("inner");
            Perform("b");
            Perform("c");
        }
        const undo_group_t single("single");
        Perform("d", {.bookmark_id = kNotCountedInGroup});
    }
    EXPECT_EQ(History(), "outer;");
    UndoLastAction();
    EXPECT_TRUE(IsAsAtFirst());
    RedoLastAction();
    EXPECT_EQ(g_Trace, "abcd-d-c-b-aabcd");
}

TEST_F(Undo, AGroupOfOneActionAndItsFollowUpStaysModifiedUntilBothAreUndone) {
    {
        const undo_group_t group("group");
        Perform("a");
        Perform("b", {.bookmark_id = kNotCountedInGroup});
    }
    EXPECT_EQ(History(), "a;b;");
    UndoLastAction();
    EXPECT_TRUE(g_MapModified);
    UndoLastAction();
    EXPECT_FALSE(g_MapModified);

    { const undo_group_t empty("empty"); }
    EXPECT_TRUE(g_MapModified && !CanUndo() && !CanRedo() && !IsInUndoGroup());
}

// Wherever memory runs out in a group, what the group did is undone, and the history is as it was.
TEST_F(Undo, AGroupThatRunsOutOfMemoryIsUndoneWhole) {
    const struct {
        std::vector<const char*> actions;
        std::vector<std::string> undone_traces;
        const char* history;
    } cases[] = {{{"b"}, {"", "b-b"}, "b;"}, {{"b", "c"}, {"", "b-b", "bc-c-b"}, "g;"}};
    for (const auto& [actions, undone_traces, history] : cases) {
        ClearUndoRedo();
        Perform("a");
        UndoLastAction();
        g_MapModified = false;
        const int failures = RunOutOfMemoryEverywhere(
            [&] {
                g_Trace.clear();
                const undo_group_t group("g");
                for (const char* action : actions)
                    Perform(action);
            },
            [&] {
                EXPECT_EQ(History(), "");
                EXPECT_TRUE(CanRedo() && !g_MapModified && !IsInUndoGroup());
                EXPECT_TRUE(std::ranges::count(undone_traces, g_Trace)) << g_Trace;
            });
        EXPECT_GT(failures, 2);
        EXPECT_EQ(History(), history);
        EXPECT_TRUE(!CanRedo() && g_MapModified);
    }
}

TEST_F(Undo, AGroupThatRunsOutOfMemoryLeavesNothingItMadeSelected) {
    RunOutOfMemoryEverywhere(
        [] {
            const undo_group_t group("g");
            CreateObject({{1, 1}, {2, 2}}, kPolyline, 0);
            CreateObject({{3, 3}, {4, 4}}, kPolyline, 0);
        },
        [&] { EXPECT_TRUE(IsAsAtFirst()); });
    EXPECT_EQ(g_Selection.size(), 3u);
}
