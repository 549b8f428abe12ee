// A list view of types, with their pictures, codes and names.
#pragma once

#include "core/types/type_set.h"
#include "shell/dialogs/list_view.h"

// Gives a new list, which has the style LVS_SHAREIMAGELISTS, its columns.
void SetupTypeList(list_view_t list);
// Replaces the rows by those of ListTypes. Each carries its type's code.
void FillTypeList(list_view_t list, const type_set_t& type_set, rgn_kind_t kind, bool in_use_only = false);
