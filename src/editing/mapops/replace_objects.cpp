#include "editing/mapops/replace_objects.h"

#include "editing/mapops/map_walk.h"
#include "editing/object_action.h"

namespace {

// An undone change, or a look at the properties, leaves a record with nothing in it.
bool HasExtras(const rgn_t* object) {
    const rgn_extra_t& extra = object->ExtraOrDefault();
    return extra.city || extra.zip || extra.highway || extra.entry_point || extra.road_id != kNoRoadId ||
           extra.route_param != route_param_t() || !extra.house_number.IsEmpty() || !extra.street_desc.IsEmpty() ||
           !extra.phone.IsEmpty() || !extra.extra_text.IsEmpty();
}

}  // namespace

objects_t SelectedWholeObjects() {
    const std::lock_guard lock(g_MapLock);
    objects_t objects;
    for (const selection_item_t& item : g_Selection) {
        if (item.object && item.index == kWholeObject && IsLiveMapObject(*item.object))
            objects.push_back(item.object);
    }
    return objects;
}

rgn_t& CReplaceObjectsAction::Replace(objects_t sources, rgn_draft_t& result) {
    NoteRestrictions(sources);
    rgn_t& joined = g_Map.Join(result);
    Complete(std::move(sources), joined);
    return joined;
}

// What takes memory comes before anything changes.
void CReplaceObjectsAction::NoteRestrictions(const objects_t& sources) {
    for (const rgn_t* source : sources)
        restrictions_.Note(*source);
}

void CReplaceObjectsAction::Complete(objects_t sources, rgn_t& result) {
    sources_ = std::move(sources);
    result_ = &result;
    result.SetFlag(kRgnModified);
    RefreshObject(result);
    restrictions_.Repoint({result_});
    for (rgn_t* source : sources_)
        SetObjectDeleted(*source, true);
}

void CReplaceObjectsAction::Show(bool result) {
    SetObjectDeleted(*result_, !result);
    for (rgn_t* source : sources_)
        SetObjectDeleted(*source, result);
    restrictions_.Exchange();
}

void TakeLabelAndExtras(rgn_t& object, std::span<rgn_t* const> sources) {
    const auto labelled = std::ranges::find_if(sources, [](const rgn_t* source) { return !source->label.IsEmpty(); });
    if (labelled != sources.end())
        object.label = (*labelled)->label;
    if (const auto with_extras = std::ranges::find_if(sources, HasExtras); with_extras != sources.end())
        object.extra = (*with_extras)->extra;
}

void AddCommentsAndEndLevels(rgn_t& object, std::span<rgn_t* const> sources) {
    std::string comment(object.comment.View());
    for (const rgn_t* source : sources) {
        if (!source->comment.IsEmpty() && source->comment != comment)
            comment.append(comment.empty() ? "" : "\r\n").append(source->comment);
        object.end_level = std::max(object.end_level, source->end_level);
    }
    object.comment = comment;
}
