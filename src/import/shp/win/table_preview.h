// A list view of the first records of a shape file's table, in which the user picks a field by clicking its column.
#pragma once

#include <optional>

#include "import/shp/shp_import.h"
#include "shell/dialogs/list_view.h"

// Gives a new list its columns and rows.
void SetupTablePreview(list_view_t list, const shp_import_t& import);
void FillFieldRows(list_view_t list, const shp_import_t& import);

// The field, when the dialog's message tells of a click on a cell or a title of that list.
std::optional<int> ClickedField(list_view_t list, UINT message, LPARAM lparam);
