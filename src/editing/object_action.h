// What the actions on single objects share: their names, the modified flag, and making, hiding and refreshing objects.
#pragma once

#include <string>
#include <string_view>

#include "core/map.h"
#include "editing/edit_action.h"

// "verb [Pub (Restaurant)]".
std::string ObjectActionName(std::string_view verb, const rgn_t& object);

// An action that changes one object and marks it modified; Undo takes the mark back unless it was there before.
class CObjectAction : public CEditAction {
public:
    std::string GetName() const override { return ObjectActionName(verb_, object_); }
    bool Execute() final;
    void Undo() final;
    void Redo() final;

protected:
    // The verb is a literal.
    CObjectAction(const char* verb, rgn_t& object) : object_(object), verb_(verb) {}

    // Works out the change, once, without making it yet; false when it is impossible.
    virtual bool Prepare() { return true; }
    // Exchanges what the object has with what the action holds: this executes, undoes and redoes it.
    virtual void Exchange() = 0;
    // Runs once, after the first exchange.
    virtual void Complete() {}
    // False for an action that turned out to have nothing to do.
    virtual bool ChangesObject() const { return true; }

    rgn_t& object_;

private:
    const char* verb_;
    bool was_modified_ = false;
};

// Sets or clears the deleted flag, and keeps the list's count of such objects.
void SetObjectDeleted(rgn_t& object, bool deleted);

// A new object with the label, comment, type, end level and extras of the model, but no geometry and no flags: made
// beside the document, to join it once it is whole (map_t::Join), or in it at once.
rgn_draft_t DraftObjectLike(const rgn_t& model, rgn_kind_t kind);
rgn_t& NewObjectLike(const rgn_t& model, rgn_kind_t kind);

// rgn_t::Refresh for an object of the document, inside an action. However many polygons one step of the history
// refreshes, their list is in order again at its end, at the cost of one sort at most.
void RefreshObject(rgn_t& object);
// A step that is about to refresh so many polygons has them sorted once at its end, and walks the list for none of
// them: in a large map each such walk is as long as the sort.
void ExpectPolygonsRefreshed(size_t count);
// The history calls this at the end of each step.
void FinishPolygonOrder();
