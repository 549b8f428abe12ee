// The interface of every change to the open map. An action is built by its entry function and handed to PerformAction
// (editing/undo.h), which holds g_MapLock while the action executes, undoes or redoes itself.
//
// Undo is only called on the newest done action and Redo on the one undone last, so an action finds the map as it left
// it and may keep pointers into it.
#pragma once

#include <string>
#include <vector>

struct selection_item_t;

enum undo_mode_t {
    umUndoable,
    umNotUndoable,  // Performing it empties the history.
    umNeedsBackup,  // Undone by going back to a copy of the whole map.
};

// The bookmark id of an action that only follows up another, and alone does not make a group worth combining.
constexpr int kNotCountedInGroup = -1;

class CEditAction {
public:
    virtual ~CEditAction() = default;

    // Shown in the Undo and Redo menus, and when the action fails.
    virtual std::string GetName() const = 0;
    virtual undo_mode_t GetUndoMode() const { return umUndoable; }
    // An undoable action that answers false has changed nothing.
    virtual bool Execute() = 0;
    // A failing Execute has shown its own message.
    virtual bool ReportsOwnErrors() const { return false; }
    // When its Execute throws, the map is as it was: the history of a map that is not undoable need not be lost.
    virtual bool FailsWithoutChange() const { return false; }
    virtual void Undo() = 0;
    virtual void Redo() { Execute(); }
    virtual int GetBookmarkId() const { return 0; }
    // For an action that renumbers elements: makes a selection taken after it name the same pieces before it.
    virtual void RewindSelection(std::vector<selection_item_t>&) const {}
};

// An action that holds the value which the map does not: exchanging the two executes, undoes and redoes it.
class CExchangeAction : public CEditAction {
public:
    void Undo() final { Execute(); }
};

// An action too large to undo by itself. It executes on a fresh copy of the map, in which deleted objects are gone;
// pointers taken before, as those of the selection, name the backup and must only be read.
class CWholeMapAction : public CEditAction {
public:
    undo_mode_t GetUndoMode() const override { return umNeedsBackup; }
    bool FailsWithoutChange() const override { return tracked_ && !changed_; }
    // Called after the map is back, for state kept outside it.
    void Undo() override {}
    void Redo() override {}

protected:
    // Without a backup, a failure that comes before the first change keeps the history and the modified flag. An
    // Execute that can tell calls this first, and sets the flag just before it changes the map; one that does not is
    // held to have changed the map whenever it fails.
    bool& TrackChanges() {
        tracked_ = true;
        changed_ = false;
        return changed_;
    }

private:
    bool tracked_ = false;
    bool changed_ = false;
};
