#include "editing/label_edit.h"

#include <algorithm>

#include "core/host.h"
#include "core/label_text.h"
#include "core/message_boxes.h"
#include "core/types/type_set.h"
#include "editing/attribute_actions.h"

namespace {

rgn_t* OnlySelectedObject() {
    rgn_t* const object = g_Selection.size() == 1 ? g_Selection.front().object : nullptr;
    return object && !object->IsDeleted() ? object : nullptr;
}

}  // namespace

rgn_t* BeginLabelEdit() {
    const std::lock_guard lock(g_MapLock);
    rgn_t* const object = OnlySelectedObject();
    if (!object)
        return nullptr;
    // The place of an empty label does not follow the object.
    if (const rgn_type_t* type = object->GetType();
        type && (!object->HasFlag(kRgnLabelPlaced) || object->label.IsEmpty()))
        type->prepare_label(*object);
    return object->HasFlag(kRgnLabelPlaced) ? object : nullptr;
}

label_box_t LabelEditBox(const rgn_t& object, pixel_t anchor, pixel_size_t view) {
    constexpr int kCellWidth = 8;
    constexpr int kSpareWidth = 20;
    constexpr int kMinWidth = 50;
    constexpr int kMaxWidth = 200;
    constexpr int kBorders = 2;
    constexpr int kDefaultHeight = 14;
    const int width = std::clamp(object.label_width * kCellWidth + kSpareWidth, kMinWidth, kMaxWidth);
    const int height = object.label_height != 0 ? object.label_height + kBorders : kDefaultHeight;
    return {
        {std::max(0, std::min(anchor.x, view.width - width)), std::max(0, std::min(anchor.y, view.height - height))},
        {width, height}};
}

void FinishLabelEdit(const rgn_t* object, std::string_view text) {
    rgn_t* const selected = g_Busy ? nullptr : OnlySelectedObject();
    if (!selected || selected != object || selected->label == text)
        return;
    if (g_Map.header.LblCoding == kLabelCoding6Bit && !IsLabel6BitCodable(text)) {
        ShowErrorBox("The label includes symbols not allowed for ASCII-7 coding (currently selected).");
        return;
    }
    RenameObject(*selected, text);
    RedrawMap();
}
