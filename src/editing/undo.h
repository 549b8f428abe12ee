// The history of the open map: performing actions, undoing and redoing them, alone or in groups. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/edit_action.h"

using action_list_t = std::vector<std::unique_ptr<CEditAction>>;

// The next action to undo, and the next to redo, is the last of its list. Aligned by hand: for 32-bit Windows GCC
// aligns such a variable further in some files than in others, and every file holds a copy of an inline variable.
alignas(16) inline action_list_t g_UndoList;
alignas(16) inline action_list_t g_RedoList;

// Executes and records the action and marks the map modified. False when it failed, or when the user did not want
// to lose the history for it. The caller redraws.
//
// A whole-map action works on a copy of the map, which is taken for real before, with room for the action beside it;
// when memory has none, the user is asked whether to go on without Undo. When memory runs out inside the action, the
// exception goes on to the caller: the map and the history are as they were, except after going on without Undo,
// when what was done stays and the history is gone.
bool PerformAction(std::unique_ptr<CEditAction> action);

template <typename Action, typename... Arguments>
bool PerformAction(Arguments&&... arguments) {
    return PerformAction(std::make_unique<Action>(std::forward<Arguments>(arguments)...));
}

inline bool CanUndo() {
    return !g_UndoList.empty();
}

inline bool CanRedo() {
    return !g_RedoList.empty();
}

// These also bring back the selection and the modified flag.
void UndoLastAction();
void RedoLastAction();
void ClearUndoRedo();

bool IsInUndoGroup();

// Rises whenever the history changes: a step is done, undone or redone, or the history is emptied. A command that
// changes it has done its work, whatever fails after it. An action that runs out of memory halfway without Undo
// empties the history without a rise: it is not done.
uint64_t HistoryChanges();

// Whatever the work performs is one step of the history, as in an undo_group_t; but when it performs nothing, the
// history and the modified flag stay as they were. A property sheet's OK is such a step.
void PerformAsOneStep(const std::string& name, const std::function<void()>& work);

// The actions performed while it lives undo as one step of this name; a single one keeps its own name. Groups nest.
// When an exception ends its life, as running out of memory does, the actions are undone, and the history, the
// modified flag and the selection are as they were before the group.
class undo_group_t {
public:
    explicit undo_group_t(std::string name);
    undo_group_t(const undo_group_t&) = delete;
    ~undo_group_t() noexcept(false);

private:
    void Abandon() noexcept;

    std::string name_;
    bool was_modified_;
    action_list_t redo_list_;  // Which the group's first action empties, unless the group fails.
    // The outermost group's, which may name deleted objects; an inner one leaves the selection to it.
    std::vector<selection_item_t> selection_;
    bool outermost_;
    int exceptions_;
    int held_restrictions_;  // Of the document, when the outermost group began.
};
