#include "editing/object_action.h"

#include "core/document.h"
#include "core/label_text.h"

namespace {

// Moving one polygon to its place may walk the whole list; beyond a few, one sort is cheaper.
constexpr int kMaxPolygonsPlacedSingly = 8;

int g_PolygonsRefreshed = 0;

}  // namespace

std::string ObjectActionName(std::string_view verb, const rgn_t& object) {
    const std::lock_guard lock(g_MapLock);
    return std::string(verb) + " [" + RgnDisplayName(object) + "]";
}

bool CObjectAction::Execute() {
    was_modified_ = object_.HasFlag(kRgnModified);
    if (!Prepare())
        return false;
    Redo();
    Complete();
    return true;
}

void CObjectAction::Undo() {
    if (!ChangesObject())
        return;
    Exchange();
    object_.SetFlag(kRgnModified, was_modified_);
}

void CObjectAction::Redo() {
    if (!ChangesObject())
        return;
    Exchange();
    object_.SetFlag(kRgnModified);
}

void SetObjectDeleted(rgn_t& object, bool deleted) {
    g_Map.objects[object.kind].dropped += deleted - object.HasFlag(kRgnDeleted);
    object.SetFlag(kRgnDeleted, deleted);
}

rgn_draft_t DraftObjectLike(const rgn_t& model, rgn_kind_t kind) {
    rgn_draft_t draft;
    rgn_t& object = *draft;
    object.kind = kind;
    object.label = model.label;
    object.comment = model.comment;
    object.type_record = model.GetType();
    object.type_code = model.GetEffectiveType();
    object.end_level = model.end_level;
    object.extra = model.extra;
    if (object.extra)
        object.extra->wtr_info = nullptr;
    return draft;
}

rgn_t& NewObjectLike(const rgn_t& model, rgn_kind_t kind) {
    rgn_draft_t draft = DraftObjectLike(model, kind);
    return g_Map.Join(draft);
}

void RefreshObject(rgn_t& object) {
    object.Refresh(g_Map, object.kind == kPolygon && ++g_PolygonsRefreshed <= kMaxPolygonsPlacedSingly);
}

void ExpectPolygonsRefreshed(size_t count) {
    if (count > kMaxPolygonsPlacedSingly)
        g_PolygonsRefreshed = std::max(g_PolygonsRefreshed, kMaxPolygonsPlacedSingly);
}

void FinishPolygonOrder() {
    const std::lock_guard lock(g_MapLock);
    if (std::exchange(g_PolygonsRefreshed, 0) > kMaxPolygonsPlacedSingly)
        SortRgnListByArea(g_Map.objects[kPolygon]);
}
