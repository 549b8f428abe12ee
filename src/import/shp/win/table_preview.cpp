#include "import/shp/win/table_preview.h"

void SetupTablePreview(list_view_t list, const shp_import_t& import) {
    list.Setup({}, LVS_EX_GRIDLINES);
    for (int field = 0; field < import.table.GetFieldCount(); ++field)
        list.InsertColumn(field, {import.coding.Decode(import.table.GetFieldName(field))});
    FillFieldRows(list, import);
}

void FillFieldRows(list_view_t list, const shp_import_t& import) {
    const redraw_lock_t no_painting(list);
    list.Clear();
    for (const uint32_t record : PreviewRecords(import.table)) {
        const int row = list.AddItem(record, {});
        for (int field = 0; field < import.table.GetFieldCount(); ++field)
            list.SetItemText(row, field, PreviewText(import, record, field));
    }
    list.AutosizeColumns();
}

std::optional<int> ClickedField(list_view_t list, UINT message, LPARAM lparam) {
    if (message != WM_NOTIFY)
        return std::nullopt;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lparam);
    const bool is_click = header.code == NM_CLICK || header.code == LVN_COLUMNCLICK || header.code == LVN_ITEMACTIVATE;
    if (header.hwndFrom != list || !is_click)
        return std::nullopt;
    // The records of all three begin alike.
    const int field = reinterpret_cast<const NMLISTVIEW*>(lparam)->iSubItem;
    return field >= 0 && field < list.ColumnCount() ? std::optional(field) : std::nullopt;
}
