// A table that gives the text of a cell when asked, so that a list costs only the rows that are on the screen.
#pragma once

#include <string>
#include <vector>

struct table_column_t {
    int field;  // What the table calls the column, whichever others it has left out.
    const char* title;
    bool right_aligned = false;
};

class CTextTable {
public:
    virtual ~CTextTable() = default;

    const std::vector<table_column_t>& Columns() const { return columns_; }
    virtual size_t RowCount() const = 0;
    std::string Cell(size_t row, size_t column) const { return FieldText(row, columns_[column].field); }

protected:
    virtual std::string FieldText(size_t row, int field) const = 0;

    std::vector<table_column_t> columns_;
};
