// The dialog in which the user picks a type, and the commands that give it to the selection.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/rgn_kind.h"

struct type_set_t;

// `type` is the preset and, when the answer is true, the choice. Without a type set the document's is used, which
// becomes the default set if it was the Null set. `in_use_only` lists only types that the document's objects have;
// the Apply button gives the type to the selection.
bool ChooseObjectTypeDialog(HWND parent, rgn_kind_t kind, uint16_t& type, const type_set_t* type_set, bool in_use_only,
                            const char* caption, bool show_apply);
// All types of the document's set, with the Apply button.
bool ChooseObjectTypeForKind(HWND parent, rgn_kind_t kind, uint16_t& type);

// Both do nothing unless CanChangeTypeOfSelection.
void ChangeTypeOfSelection(HWND parent);
// Presets the type last chosen for that kind.
void ConvertSelectionToKind(HWND parent, rgn_kind_t kind);
