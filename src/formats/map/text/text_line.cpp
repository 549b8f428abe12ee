#include "formats/map/text/text_line.h"

#include <algorithm>
#include <charconv>

#include "core/log.h"

namespace {

// Skips spaces, the character, and spaces again.
bool SkipPunctuation(std::string_view& text, char c) {
    SkipSpaces(text);
    if (!SkipChar(text, c))
        return false;
    SkipSpaces(text);
    return true;
}

}  // namespace

int ParseLevelIndex(std::string_view rest_of_key) {
    if (rest_of_key.empty())
        return -1;
    if (!IsDigit(rest_of_key.front()))
        return rest_of_key.front() - '0';
    int index = INT32_MAX;  // Stays so for a number that is too large.
    std::from_chars(rest_of_key.data(), rest_of_key.data() + rest_of_key.size(), index);
    return index;
}

std::optional<uint32_t> ParseHexOrDecimal(std::string_view text) {
    SkipSpaces(text);
    return text.starts_with("0x") ? ParseHex(text.substr(2)) : ParseUInt(text);
}

bool SkipComma(std::string_view& text) {
    SkipBlanks(text);
    if (!SkipChar(text, ','))
        return false;
    SkipBlanks(text);
    return true;
}

std::optional<float> CRealReader::ParseReal(std::string_view& text) {
    if (text.starts_with(' ') || text.starts_with('+'))
        return std::nullopt;
    const char* const start = text.data();
    const std::optional<float> value = ParseFloat(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const char* const point = std::find(start, text.data(), '.');
    decimals_ = std::max(decimals_, static_cast<int>(text.data() - point) - 1);
    return value;
}

std::optional<point_t> CRealReader::ParsePoint(const text_line_t& line, std::string_view& text) {
    SkipSpaces(text);
    const int32_t offset = line.OffsetOf(text);
    if (!SkipPunctuation(text, '('))
        return std::nullopt;
    if (const std::optional<float> latitude = ParseReal(text); !latitude)
        LogWarningAt(offset, "Latitude value is expected. The point will be ignored.");
    else if (!SkipPunctuation(text, ','))
        LogWarningAt(offset, "Comma between latitude and longitude is expected. The point will be ignored.");
    else if (const std::optional<float> longitude = ParseReal(text); !longitude)
        LogWarningAt(offset, "Longitude value is expected. The point will be ignored.");
    else if (!SkipPunctuation(text, ')'))
        LogWarningAt(offset, "Closing bracket for point is expected. The point will be ignored.");
    else
        return point_t{*longitude, *latitude};
    return std::nullopt;
}

std::vector<point_t> CRealReader::ParsePointList(const text_line_t& line) {
    scratch_.clear();
    std::string_view rest = line.Value();
    while (const std::optional<point_t> point = ParsePoint(line, rest)) {
        scratch_.push_back(*point);
        if (!SkipChar(rest, ','))
            NextField(rest, ',');
    }
    return scratch_;
}
