// The list views of address items that the address sheet, its dialogs and the pickers share.
#pragma once

#include <optional>
#include <vector>

#include "editing/address/address_tables.h"
#include "editing/address/city_table.h"
#include "shell/dialogs/list_view.h"

// Each row carries its address_item_t. The first filling makes the columns; an empty name shows as `empty_text`.
void FillAddressList(list_view_t list, const address_table_t& table, const list_sort_t& order,
                     const address_item_t* selected, std::string_view empty_text);
void ShowAddressRow(list_view_t list, int row, const address_row_t& content, std::string_view empty_text);

// Drives a virtual list view of the live cities.
class CCityList {
public:
    // The order must outlive the list.
    CCityList(list_sort_t& order, city_column_t last_column, std::string_view empty_text)
        : order_(order), last_column_(last_column), empty_text_(empty_text) {}

    void Attach(list_view_t list);
    // First puts the map's cities in the order.
    void Fill(const city_t* selected);

    int Count() const { return static_cast<int>(cities_.size()); }
    // Null where there is no such row.
    city_t* At(int row) const { return row >= 0 && row < Count() ? cities_[row] : nullptr; }
    city_t* Selected() const { return At(list_.SelectedItem()); }

    // For the dialog's OnMessage: supplies cells, searches, and sorts at a click on a column's title.
    std::optional<LRESULT> HandleMessage(UINT message, LPARAM lparam);

private:
    std::string Cell(const city_t& city, int column) const;
    void SizeColumns() const;

    list_sort_t& order_;
    city_column_t last_column_;
    std::string_view empty_text_;
    list_view_t list_{nullptr};
    std::vector<city_t*> cities_;
};
