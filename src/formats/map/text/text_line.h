// One line of a text map, and the numbers and points that its value may hold. Everything is a view into the file.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/coordinates.h"
#include "core/text_scan.h"

struct text_line_t {
    std::string_view text;  // With its line end; never empty.
    int32_t offset = 0;
    int32_t number = 0;  // From 1.

    // Keys match as prefixes and in any case, so the order in which they are tried matters.
    bool Is(std::string_view key) const { return MatchKeyword(text, key); }
    std::string_view After(std::string_view key) const { return text.substr(key.size()); }

    // All after the first '='; empty without one.
    std::string_view Value() const {
        std::string_view value = text;
        NextField(value, '=');
        return value;
    }
    // Blanks after the '=' belong to a text, those at the end do not.
    std::string_view Text() const { return TrimRight(Value()); }
    std::optional<uint32_t> Unsigned() const { return ParseUInt(Value()); }
    bool Flag() const { return Value().starts_with('Y'); }

    int32_t OffsetOf(std::string_view piece) const { return offset + static_cast<int32_t>(piece.data() - text.data()); }
    int32_t EndOffset() const { return offset + static_cast<int32_t>(text.size()); }
    // For messages.
    std::string Quoted() const { return std::string(TrimRight(text)); }
};

constexpr int kMaxLevelCount = 10;

// The number with which the rest of a key such as Data0 begins. Outside 0 to 9 when it begins with anything else.
int ParseLevelIndex(std::string_view rest_of_key);
// Whether a map of `count` levels has that one.
constexpr bool IsLevelIndex(int index, size_t count) {
    return index >= 0 && index < kMaxLevelCount && static_cast<size_t>(index) < count;
}

// Hexadecimal after "0x", else decimal.
std::optional<uint32_t> ParseHexOrDecimal(std::string_view text);
// Skips blanks, a comma, and blanks again; false when there is no comma.
bool SkipComma(std::string_view& text);

// Reads reals and points, and notes how precisely the file gives them.
class CRealReader {
public:
    // The most digits seen after a decimal point.
    int Decimals() const { return decimals_; }

    // Stricter than ParseFloat: no blanks before the number, and no '+'.
    std::optional<float> ParseReal(std::string_view& text);
    // "(latitude,longitude)", from a piece of the line. What begins with a bracket and is no point gets a warning.
    std::optional<point_t> ParsePoint(const text_line_t& line, std::string_view& text);
    // The points of the line's value, up to the first that is malformed.
    std::vector<point_t> ParsePointList(const text_line_t& line);

private:
    int decimals_ = 0;
    std::vector<point_t> scratch_;  // Grows once, so that each list is allocated at its final size.
};
