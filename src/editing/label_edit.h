// Changing a label in its place: where the edit box lies, and what becomes of its text.
#pragma once

#include <string_view>

#include "shell/view/view_transform.h"

struct label_box_t {
    pixel_t corner;
    pixel_size_t size;
};

// The one selected object, with its label placed; null when there is nothing to edit over.
rgn_t* BeginLabelEdit();
// The box begins at the label's anchor, as far as the view has room.
label_box_t LabelEditBox(const rgn_t& object, pixel_t anchor, pixel_size_t view);
// Renames the object and redraws, unless it is no longer the selected one; that need not even exist any more.
void FinishLabelEdit(const rgn_t* object, std::string_view text);
