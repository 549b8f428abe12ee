// What a list view of the style LVS_OWNERDATA asks its dialog: the text of a cell, and the row for typed letters.
#pragma once

#include <functional>

#include "shell/dialogs/list_view.h"

using cell_source_t = std::function<std::string(int row, int column)>;
using name_test_t = std::function<bool(std::string_view name)>;
// The first row from `start` on whose name matches; with `wrap` the search goes on from the top.
using row_finder_t = std::function<std::optional<int>(int start, bool wrap, const name_test_t& matches)>;

bool IsNotification(HWND control, UINT code, UINT message, LPARAM lparam);
// For the dialog's OnMessage; gives a result for the messages that it has dealt with.
std::optional<LRESULT> AnswerVirtualList(list_view_t list, UINT message, LPARAM lparam, const cell_source_t& cell,
                                         const row_finder_t& find);
