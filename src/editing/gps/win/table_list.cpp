#include "editing/gps/win/table_list.h"

#include <algorithm>

#include "shell/dialogs/virtual_list.h"

namespace {

constexpr size_t kMeasuredRows = 200;
constexpr int kCellMargins = 18;

// The list's own fitting would ask for every row; an even sample that includes the last one serves as well.
int ColumnWidth(list_view_t list, const CTextTable& table, size_t column) {
    const auto width_of = [&](const char* text) { return list.SendPointer(LVM_GETSTRINGWIDTHA, 0, text); };
    LRESULT width = width_of(table.Columns()[column].title);
    const size_t rows = table.RowCount();
    for (size_t from_end = 0; from_end < rows; from_end += rows / kMeasuredRows + 1)
        width = std::max(width, width_of(table.Cell(rows - 1 - from_end, column).c_str()));
    return static_cast<int>(width) + kCellMargins;
}

}  // namespace

void ShowTable(list_view_t list, const CTextTable& table) {
    list.Setup({});
    for (int index = 0; const table_column_t& column : table.Columns()) {
        list.InsertColumn(index, {column.title, column.right_aligned});
        list.Send(LVM_SETCOLUMNWIDTH, index, ColumnWidth(list, table, index));
        ++index;
    }
    list.Send(LVM_SETITEMCOUNT, table.RowCount());
}

std::optional<LRESULT> HandleTableList(list_view_t list, const CTextTable& table, UINT message, LPARAM lparam) {
    const auto cell = [&](size_t row, size_t column) {
        return row < table.RowCount() && column < table.Columns().size() ? table.Cell(row, column) : "";
    };
    const auto find = [&](int start, bool wrap, const name_test_t& matches) -> std::optional<int> {
        const auto count = static_cast<int>(table.RowCount());
        start = std::clamp(start, 0, count);
        for (int row = start; row < (wrap ? start + count : count); ++row) {
            if (matches(table.Cell(row % count, 0)))
                return row % count;
        }
        return std::nullopt;
    };
    return AnswerVirtualList(list, message, lparam, cell, find);
}
