// Shows a CTextTable in a list view of the style LVS_OWNERDATA.
#pragma once

#include "editing/gps/text_table.h"
#include "shell/dialogs/list_view.h"

// Gives a new list the table's columns, fitted to their cells, and its number of rows.
void ShowTable(list_view_t list, const CTextTable& table);
// For the dialog's OnMessage: answers what the list asks about its rows.
std::optional<LRESULT> HandleTableList(list_view_t list, const CTextTable& table, UINT message, LPARAM lparam);
