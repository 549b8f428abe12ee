#include "shell/dialogs/list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <tuple>

#include "core/text_scan.h"

namespace {

constexpr size_t kMaxCellLength = 255;
constexpr size_t kComparedLength = 64;
constexpr int kTitleMargins = 18;
constexpr UINT kHighlight = LVIS_SELECTED | LVIS_FOCUSED;
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);

struct sorted_row_t {
    LPARAM value;
    uint32_t number = 0;
    std::string text;
};

// Rows with equal cells go by their former places, which are those of their keys in one array.
int CALLBACK ListViewCompareItems(LPARAM first, LPARAM second, LPARAM ascending) {
    const auto* a = item_value_t(first).As<const sorted_row_t*>();
    const auto* b = item_value_t(second).As<const sorted_row_t*>();
    const auto order = std::tie(a->number, a->text) <=> std::tie(b->number, b->text);
    if (order == 0)
        return static_cast<int>(a - b);
    return (order < 0) == (ascending != 0) ? -1 : 1;
}

LRESULT CALLBACK IgnoreNotifications(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    return message == WM_NOTIFY ? 0 : DefSubclassProc(window, message, wparam, lparam);
}

// Subclasses a list's parent. Cells have no selected state of their own, so the column is painted in its colours.
LRESULT CALLBACK HighlightColumn(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR list,
                                 DWORD_PTR column) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (message != WM_NOTIFY || header->hwndFrom != reinterpret_cast<HWND>(list) || header->code != NM_CUSTOMDRAW)
        return DefSubclassProc(window, message, wparam, lparam);
    NMLVCUSTOMDRAW& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(lparam);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return static_cast<int>(column) == kNoItem ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW;
    const bool chosen = draw.iSubItem == static_cast<int>(column);
    draw.clrText = GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    draw.clrTextBk = GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    return CDRF_NEWFONT;
}

control_t HeaderOf(const list_view_t& list) {
    return control_t(reinterpret_cast<HWND>(list.Send(LVM_GETHEADER)));
}

}  // namespace

void list_view_t::Setup(std::initializer_list<list_column_t> columns, DWORD style) const {
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
    int index = 0;
    for (const list_column_t& column : columns)
        InsertColumn(index++, column);
}

void list_view_t::InsertColumn(int index, list_column_t column) const {
    std::string title(column.title);
    const LVCOLUMNA record{.mask = LVCF_TEXT | LVCF_FMT,
                           .fmt = column.right_aligned ? LVCFMT_RIGHT : LVCFMT_LEFT,
                           .pszText = title.data()};
    SendPointer(LVM_INSERTCOLUMNA, index, &record);
}

int list_view_t::ColumnCount() const {
    return static_cast<int>(HeaderOf(*this).Send(HDM_GETITEMCOUNT));
}

void list_view_t::AutosizeColumns() const {
    for (int column = 0, count = ColumnCount(); column < count; ++column) {
        Send(LVM_SETCOLUMNWIDTH, column, LVSCW_AUTOSIZE_USEHEADER);
        // Wine leaves no room for the margins of a title.
        char title[kMaxCellLength + 1] = "";
        LVCOLUMNA record{.mask = LVCF_TEXT | LVCF_WIDTH, .pszText = title, .cchTextMax = sizeof title};
        SendPointer(LVM_GETCOLUMNA, column, &record);
        if (const LRESULT width = SendPointer(LVM_GETSTRINGWIDTHA, 0, title) + kTitleMargins; width > record.cx)
            Send(LVM_SETCOLUMNWIDTH, column, width);
    }
}

void list_view_t::SelectColumn(int column) const {
    const HWND list = *this;
    SetWindowSubclass(GetParent(list), HighlightColumn, reinterpret_cast<UINT_PTR>(list), column);
    SelectItem(kNoItem);
    InvalidateRect(list, nullptr, TRUE);
    RECT bounds;
    if (column == kNoItem || !HeaderOf(*this).SendPointer(HDM_GETITEMRECT, column, &bounds))
        return;
    MapWindowRect(HeaderOf(*this), *this, &bounds);
    RECT client;
    GetClientRect(*this, &client);
    Send(LVM_SCROLL, std::min(bounds.left, std::max(0L, bounds.right - client.right)));
}

int list_view_t::InsertItem(int row, item_value_t value, std::initializer_list<std::string_view> cells) const {
    std::string first(cells.size() ? cells.begin()->substr(0, kMaxCellLength) : "");
    const LVITEMA item{
        .mask = LVIF_TEXT | LVIF_PARAM, .iItem = row, .pszText = first.data(), .lParam = value.As<LPARAM>()};
    row = static_cast<int>(SendPointer(LVM_INSERTITEMA, 0, &item));
    for (int column = 1; column < std::ssize(cells); ++column)
        SetItemText(row, column, cells.begin()[column]);
    return row;
}

std::string list_view_t::ItemText(int row, int column) const {
    char text[kMaxCellLength + 1] = "";
    LVITEMA item{.iSubItem = column, .pszText = text, .cchTextMax = sizeof text};
    SendPointer(LVM_GETITEMTEXTA, row, &item);
    return text;
}

void list_view_t::SetItemText(int row, int column, std::string_view text) const {
    std::string cell(text.substr(0, kMaxCellLength));
    const LVITEMA item{.iSubItem = column, .pszText = cell.data()};
    SendPointer(LVM_SETITEMTEXTA, row, &item);
}

void list_view_t::SetItemImage(int row, int image) const {
    const LVITEMA item{.mask = LVIF_IMAGE, .iItem = row, .iImage = image};
    SendPointer(LVM_SETITEMA, 0, &item);
}

bool list_view_t::IsItemChecked(int row) const {
    return Send(LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) == kChecked;
}

void list_view_t::SetItemChecked(int row, bool checked) const {
    SetState(row, checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
}

int list_view_t::FindItem(item_value_t value) const {
    const LVFINDINFOA wanted{.flags = LVFI_PARAM, .lParam = value.As<LPARAM>()};
    return static_cast<int>(SendPointer(LVM_FINDITEMA, kNoItem, &wanted));
}

std::vector<int> list_view_t::SelectedItems() const {
    std::vector<int> rows;
    for (int row = SelectedItem(); row != kNoItem; row = NextSelected(row))
        rows.push_back(row);
    return rows;
}

void list_view_t::SelectItem(int row) const {
    // To the list, kNoItem means every row.
    SetState(row, row == kNoItem ? 0 : kHighlight, kHighlight);
    if (row != kNoItem)
        Send(LVM_SETSELECTIONMARK, 0, row);
}

void list_view_t::DeselectMarked() const {
    if (const auto row = static_cast<int>(Send(LVM_GETSELECTIONMARK)); row != kNoItem)
        SetState(row, 0, kHighlight);
}

void list_view_t::EnsureSelectedVisible() const {
    if (const int row = SelectedItem(); row != kNoItem)
        Send(LVM_ENSUREVISIBLE, row, FALSE);
}

void list_view_t::Sort(const list_sort_t& order, bool numeric) const {
    if (order.column == kNoItem)
        return;
    std::vector<sorted_row_t> rows;
    for (int row = 0, count = Count(); row < count; ++row) {
        const std::string text = ItemText(row, order.column);
        if (numeric)
            rows.push_back({ItemParam<LPARAM>(row), ParseUInt(text).value_or(0)});
        else
            rows.push_back({ItemParam<LPARAM>(row), 0, text.substr(0, kComparedLength)});
    }
    // While the list sorts, each row carries its key in place of its value, so that a comparison costs no message. The
    // dialog must not hear of that: it would take a key for a value.
    const HWND dialog = GetParent(*this);
    SetWindowSubclass(dialog, IgnoreNotifications, 0, 0);
    for (int row = 0; row < std::ssize(rows); ++row)
        SetItemParam(row, &rows[row]);
    Send(LVM_SORTITEMS, order.ascending, reinterpret_cast<LPARAM>(ListViewCompareItems));
    for (int row = 0; row < std::ssize(rows); ++row)
        SetItemParam(row, ItemParam<const sorted_row_t*>(row)->value);
    RemoveWindowSubclass(dialog, IgnoreNotifications, 0);
}

void list_view_t::SetItemParam(int row, item_value_t value) const {
    const LVITEMA item{.mask = LVIF_PARAM, .iItem = row, .lParam = value.As<LPARAM>()};
    SendPointer(LVM_SETITEMA, 0, &item);
}

item_value_t list_view_t::RowValue(int row) const {
    LVITEMA item{.mask = LVIF_PARAM, .iItem = row};
    SendPointer(LVM_GETITEMA, 0, &item);
    return item.lParam;
}

void list_view_t::SetState(int row, UINT state, UINT mask) const {
    const LVITEMA item{.state = state, .stateMask = mask};
    SendPointer(LVM_SETITEMSTATE, row, &item);
}
