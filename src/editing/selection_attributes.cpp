#include "editing/selection_attributes.h"

#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/attribute_actions.h"
#include "editing/create_actions.h"
#include "editing/mapops/replace_objects.h"
#include "editing/undo.h"
#include "resources/string_ids.h"

namespace {

objects_t IndexedPoints() {
    objects_t objects = SelectedWholeObjects();
    std::erase_if(objects, [](const rgn_t* object) { return !g_Map.type_set->IsIndexedPoi(*object); });
    return objects;
}

// Objects without a text count only once an earlier one has had it.
fstring CommonText(fstring rgn_data_t::*field) {
    fstring common;
    for (const rgn_t* object : SelectedWholeObjects()) {
        if (common.IsEmpty())
            common = object->*field;
        else if (common != object->*field)
            return {};
    }
    return common;
}

template <typename Value>
Value CommonExtra(const objects_t& objects, Value rgn_extra_t::*field) {
    Value common{};
    for (const rgn_t* object : objects) {
        const Value& value = object->ExtraOrDefault().*field;
        if (common == Value{})
            common = value;
        else if (value != Value{} && value != common)
            return {};
    }
    return common;
}

template <typename Setter, typename Value>
void SetForAll(const objects_t& objects, int step_name, Setter set, const Value& value) {
    const undo_group_t group(GetResString(step_name));
    for (rgn_t* object : objects)
        set(*object, value);
}

}  // namespace

fstring SelectionLabel() {
    return CommonText(&rgn_data_t::label);
}

fstring SelectionComment() {
    return CommonText(&rgn_data_t::comment);
}

fstring SelectionStreet() {
    return CommonExtra(IndexedPoints(), &rgn_extra_t::street_desc);
}

city_t* SelectionCity() {
    return CommonExtra(SelectedWholeObjects(), &rgn_extra_t::city);
}

zip_t* SelectionZip() {
    return CommonExtra(SelectedWholeObjects(), &rgn_extra_t::zip);
}

int SelectionEndLevel() {
    uint8_t highest = 0;
    for (const rgn_t* object : SelectedWholeObjects())
        highest = std::max(highest, object->end_level);
    return highest;
}

void SetSelectionLabel(const fstring& label) {
    SetForAll(SelectedWholeObjects(), IDS_RENAME_OBJECTS, RenameObject, label);
}

void SetSelectionComment(const fstring& comment) {
    SetForAll(SelectedWholeObjects(), IDS_SET_COMMENT_OF_OBJECTS, SetObjectComment, comment);
}

void SetSelectionStreet(const fstring& street) {
    SetForAll(IndexedPoints(), IDS_SET_STREET_OF_OBJECTS, SetObjectStreet, street);
}

void SetSelectionCity(city_t* city) {
    SetForAll(SelectedWholeObjects(), IDS_SET_CITY_OF_OBJECTS, SetObjectCity, city);
}

void SetSelectionZip(zip_t* zip) {
    SetForAll(SelectedWholeObjects(), IDS_SET_ZIP_OF_OBJECTS, SetObjectZip, zip);
}

void SetSelectionEndLevel(int level) {
    SetForAll(SelectedWholeObjects(), IDS_SET_LEVELS_OF_OBJECTS, SetObjectEndLevel, level);
}

void ConvertSelectedGpsItems(const std::set<int>& levels, rgn_kind_t kind) {
    const undo_group_t group(GetResString(IDS_CONVERT_OBJECTS));
    for (const selection_item_t& item : selection_t(g_Selection)) {
        if (item.object && item.object->IsGpsItem() && !item.object->IsDeleted())
            ConvertWaypointOrTrack(levels, *item.object, kind);
    }
}
