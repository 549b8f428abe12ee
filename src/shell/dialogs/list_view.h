// List views in report style: columns, rows, the selection, check boxes and sorting.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialogs/controls.h"

struct list_column_t {
    std::string_view title;
    bool right_aligned = false;
};

// The order of a list, which a dialog may remember between its runs.
struct list_sort_t {
    int column = kNoItem;
    bool ascending = true;

    // A click on the sorted column turns the order round; another column takes over the direction.
    void Click(int clicked) {
        ascending ^= clicked == column;
        column = clicked;
    }
};

class list_view_t : public control_t {
public:
    using control_t::control_t;

    // Gives a new list its columns and extended style.
    void Setup(std::initializer_list<list_column_t> columns, DWORD style = LVS_EX_FULLROWSELECT) const;
    void InsertColumn(int index, list_column_t column) const;
    int ColumnCount() const;
    // Fits every column to its cells and its title.
    void AutosizeColumns() const;
    // Highlights the cells of one column and scrolls it into view; kNoItem only clears the highlight.
    void SelectColumn(int column) const;

    int Count() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }
    void Clear() const { Send(LVM_DELETEALLITEMS); }
    // Both return the new row's index.
    int InsertItem(int row, item_value_t value, std::initializer_list<std::string_view> cells) const;
    int AddItem(item_value_t value, std::initializer_list<std::string_view> cells) const {
        return InsertItem(Count(), value, cells);
    }
    void DeleteItem(int row) const { Send(LVM_DELETEITEM, row); }

    std::string ItemText(int row, int column) const;
    void SetItemText(int row, int column, std::string_view text) const;
    void SetItemImage(int row, int image) const;
    bool IsItemChecked(int row) const;
    void SetItemChecked(int row, bool checked) const;
    template <typename T = int>
    T ItemParam(int row) const {
        return RowValue(row).As<T>();
    }
    void SetItemParam(int row, item_value_t value) const;
    // The first row that carries the value, or kNoItem.
    int FindItem(item_value_t value) const;

    // The first selected row, or kNoItem.
    int SelectedItem() const { return NextSelected(kNoItem); }
    std::vector<int> SelectedItems() const;
    // The value of the first selected row.
    template <typename T = int>
    std::optional<T> Selected() const {
        const int row = SelectedItem();
        return row == kNoItem ? std::nullopt : std::optional(ItemParam<T>(row));
    }
    // Also focuses and marks the row; kNoItem clears the selection.
    void SelectItem(int row) const;
    void DeselectMarked() const;
    void EnsureSelectedVisible() const;

    // By the cells' bytes, or by the unsigned numbers with which they begin. Equal rows keep their order.
    void Sort(const list_sort_t& order, bool numeric = false) const;

private:
    item_value_t RowValue(int row) const;
    int NextSelected(int after) const { return static_cast<int>(Send(LVM_GETNEXTITEM, after, LVNI_SELECTED)); }
    void SetState(int row, UINT state, UINT mask) const;
};

// Keeps a control from painting while many rows are put into it.
class redraw_lock_t {
public:
    explicit redraw_lock_t(control_t control) : control_(control) { control_.Send(WM_SETREDRAW, FALSE); }
    redraw_lock_t(const redraw_lock_t&) = delete;
    ~redraw_lock_t() {
        control_.Send(WM_SETREDRAW, TRUE);
        InvalidateRect(control_, nullptr, TRUE);
    }

private:
    control_t control_;
};
