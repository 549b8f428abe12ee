#include "editing/win/type_list.h"

#include "core/types/type_names.h"
#include "core/types/win/type_drawing.h"
#include "editing/type_choice.h"

namespace {

constexpr int kLocalNameColumn = 2;

void FillRows(list_view_t list, const type_set_t& type_set, rgn_kind_t kind, bool in_use_only) {
    const redraw_lock_t no_painting(list);
    list.Clear();
    list.SendPointer(LVM_SETIMAGELIST, LVSIL_SMALL, TypeImageList(type_set, kind));
    for (const rgn_type_t* type : ListTypes(type_set, kind, in_use_only)) {
        const int row = list.AddItem(type->code, {Format("0x%04x", type->code), type->name});
        list.SetItemImage(row, type->image_index);
        if (g_HaveTypeNames)
            list.SetItemText(row, kLocalNameColumn, type->local_name);
    }
}

}  // namespace

void SetupTypeList(list_view_t list) {
    list.Setup({{"Code"}, {"Description"}});
    if (g_HaveTypeNames)
        list.InsertColumn(kLocalNameColumn, {g_TypeNamesLanguage});
}

void FillTypeList(list_view_t list, const type_set_t& type_set, rgn_kind_t kind, bool in_use_only) {
    FillRows(list, type_set, kind, in_use_only);
    // The last column takes the remaining width, and the vertical scroll bar appears only once the list may paint.
    list.AutosizeColumns();
}
