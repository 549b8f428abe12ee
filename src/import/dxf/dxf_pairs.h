// The lowest layer of the DXF reader: the groups of the file, each a code line and a value line, and their numbers.
// Nothing is copied; every text is a view of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/format.h"
#include "formats/map/map_loader.h"

// The arguments for "%.*s".
#define DXF_TEXT(view) static_cast<int>((view).size()), (view).data()

// Ends the reading from any depth. The reason for a failure has been logged by then.
struct dxf_stop_t {
    load_result_t result = load_result_t::kFailed;
};

// Logs the error and throws dxf_stop_t. The offset may be kNoSourcePos.
[[noreturn]] PRINTF_LIKE(2) void FailDxf(int32_t offset, const char* format, ...);

// The group codes that mean the same in all records. The others are known by their numbers, as in the format itself.
constexpr int kDxfStart = 0;  // Names the record that begins here.
constexpr int kDxfName = 2;
constexpr int kDxfHandle = 5;
constexpr int kDxfLineType = 6;
constexpr int kDxfColor = 62;
constexpr int kDxfFlags = 70;

struct dxf_pair_t {
    int code = 0;
    std::string_view value;
    int32_t offset = 0;
    int32_t value_offset = 0;

    bool Starts(std::string_view record) const { return code == kDxfStart && value == record; }
    bool IsNegative() const { return value.starts_with('-'); }

    // These fail the reading with the message when the value does not begin with such a number.
    double Real(const char* error) const;
    uint32_t UInt(const char* error) const;
    // The digits after an optional minus sign.
    uint32_t Magnitude(const char* error) const;
    uint64_t Handle(const char* error = "Can't recognize handle.") const;

    [[noreturn]] void FailUnexpected() const;
};

class dxf_cursor_t {
public:
    explicit dxf_cursor_t(std::string_view data) : data_(data), rest_(data) {}

    int32_t Offset() const { return OffsetOf(rest_); }
    size_t Size() const { return data_.size(); }
    bool StartsWithSection();

    // The next group that is no comment and lies in no application's braces. Stops the reading at the end of the data
    // and on g_CancelFlag.
    dxf_pair_t ReadDxfPair();
    // Calls handler(pair) for each group up to the one that starts the next record. That one stays unread, and its
    // offset is returned.
    template <typename Handler>
    int32_t ReadDxfRecord(Handler&& handler) {
        for (;;) {
            const dxf_pair_t pair = ReadDxfPair();
            if (pair.code == kDxfStart) {
                rest_ = data_.substr(pair.offset);
                return pair.offset;
            }
            handler(pair);
        }
    }
    void SkipDxfSection();

private:
    int32_t OffsetOf(std::string_view piece) const { return static_cast<int32_t>(piece.data() - data_.data()); }
    // `quiet` gives nothing in place of a failure.
    std::optional<dxf_pair_t> ReadLines(bool quiet);
    std::optional<dxf_pair_t> ReadSignificantPair(bool quiet);

    std::string_view data_;
    std::string_view rest_;
};
