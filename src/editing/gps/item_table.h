// The list of all waypoints, all tracks or all routes of the document. It is a snapshot: a load may change the map
// while the list is open.
#pragma once

#include <functional>

#include "core/rgn.h"
#include "editing/gps/text_table.h"

struct item_cell_t {
    std::string text;
    std::optional<double> key;  // What the cell is sorted by; without one, its text.
};

struct item_row_t {
    uint32_t identity;
    std::vector<item_cell_t> cells;  // By field.
};

class CGpsItemTable : public CTextTable {
public:
    // The rows come in reverse order of the map's list, and columns without any value are left out.
    explicit CGpsItemTable(wtr_kind_t kind);

    size_t RowCount() const override { return rows_.size(); }
    // Equal rows keep their order. A column that the table lacks changes nothing.
    void Sort(int column, bool ascending);

    // Follows an item through a sort.
    uint32_t IdentityAt(size_t row) const { return rows_[row].identity; }
    size_t RowOf(uint32_t identity) const;
    // Runs `open` on the row's object under g_MapLock, held from the look-up to its end, so that no other thread can
    // change the map under it. False, without a call, when the object is no longer in the document.
    bool OpenObjectAt(size_t row, const std::function<void(rgn_t&)>& open) const;

private:
    std::string FieldText(size_t row, int field) const override { return rows_[row].cells[field].text; }

    std::vector<item_row_t> rows_;
};
