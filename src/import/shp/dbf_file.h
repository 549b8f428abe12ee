// The dBASE table that holds a shape file's attributes. Every value is read as text, whatever its field's type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_window.h"

constexpr int kNoField = -1;

class CDbfFile {
public:
    explicit CDbfFile(const std::string& path);

    // False for a file that is missing, of 2 GB or more, or whose header does not fit it.
    bool IsOpen() const { return open_; }

    // Counts every slot of the header, also those after the end mark.
    int GetFieldCount() const { return static_cast<int>(fields_.size()); }
    const std::string& GetFieldName(int field) const { return fields_[field].name; }
    uint32_t GetRecordCount() const { return record_count_; }
    // It exists and is not marked as deleted.
    bool IsRecordValid(uint32_t record) const;
    // Up to the first NUL, without trailing spaces; empty for kNoField. Valid until the next read.
    std::string_view GetFieldText(uint32_t record, int field) const;

private:
    struct field_t {
        std::string name;
        uint32_t offset;  // In the record.
        uint32_t width;
    };

    bool ReadHeader();
    // Empty when it cannot be had.
    std::string_view Record(uint32_t record) const;

    mutable file_window_t file_;
    std::vector<field_t> fields_;
    uint32_t header_size_ = 0;
    uint32_t record_size_ = 0;
    uint32_t record_count_ = 0;
    bool open_ = false;
};
