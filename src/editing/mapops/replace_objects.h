// What the actions share that put one new object in the place of several selected ones.
#pragma once

#include <span>
#include <vector>

#include "core/map.h"
#include "editing/edit_action.h"
#include "editing/restriction_keeper.h"

using objects_t = std::vector<rgn_t*>;

// The live map objects that are selected whole, in the order of the selection.
objects_t SelectedWholeObjects();

class CReplaceObjectsAction : public CEditAction {
public:
    void Undo() final { Show(false); }
    void Redo() final { Show(true); }

protected:
    // Ends Execute: the new object joins the map, once nothing can fail any more, and is refreshed; the old ones are
    // deleted and hand it their turn restrictions.
    rgn_t& Replace(objects_t sources, rgn_draft_t& result);

private:
    void NoteRestrictions(const objects_t& sources);
    void Complete(objects_t sources, rgn_t& result);
    void Show(bool result);

    objects_t sources_;
    rgn_t* result_ = nullptr;
    restriction_keeper_t restrictions_;
};

// Gives the object the first label and the first extras that the sources have, where they have any.
void TakeLabelAndExtras(rgn_t& object, std::span<rgn_t* const> sources);
// Appends their comments to its own, and raises its end level to theirs.
void AddCommentsAndEndLevels(rgn_t& object, std::span<rgn_t* const> sources);
