// Scanning and number parsing for every text reader. Nothing here allocates or reads beyond its view.
//
// A function that takes the text by reference consumes what it has read, and nothing when it fails. The numbers are
// parsed here and not by the C library, so that one text gives one value in every build and locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The degree character of the ANSI code page; "*" where that has none.
inline std::string g_DegreeSign = "\xB0";

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes the next line, with its line end.
std::string_view NextLine(std::string_view& text);
// Takes the text up to the separator, or all of it; the separator is consumed too.
std::string_view NextField(std::string_view& text, char separator);
void SkipBlanks(std::string_view& text);
// Takes the text up to the next blank.
std::string_view SkipNonBlanks(std::string_view& text);

inline bool SkipChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}
inline void SkipSpaces(std::string_view& text) {
    while (SkipChar(text, ' ')) {
    }
}

std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// These ignore the case of ASCII letters. A keyword matches as a prefix.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool MatchKeyword(std::string_view text, std::string_view keyword);
bool SkipKeyword(std::string_view& text, std::string_view keyword);

// False for text that starts with a byte-order mark; unless quiet, that is logged.
bool CheckTextEncoding(std::string_view text, bool quiet);
bool LooksBinary(std::string_view text);

// Leading spaces (not tabs) are skipped. Integers have no sign or prefix and wrap around; reals have no exponent.
std::optional<uint32_t> ParseUInt(std::string_view& text);
std::optional<uint32_t> ParseHex(std::string_view& text);
std::optional<uint64_t> ParseHex64(std::string_view& text);
std::optional<float> ParseFloat(std::string_view& text);
std::optional<double> ParseDouble(std::string_view& text);
// A latitude or longitude in any of the display formats.
std::optional<float> ParseCoordinate(std::string_view& text);

// The number at the start of a text whose rest does not matter.
inline std::optional<uint32_t> ParseUInt(std::string_view&& text) {
    return ParseUInt(text);
}
inline std::optional<uint32_t> ParseHex(std::string_view&& text) {
    return ParseHex(text);
}
inline std::optional<float> ParseFloat(std::string_view&& text) {
    return ParseFloat(text);
}
inline std::optional<double> ParseDouble(std::string_view&& text) {
    return ParseDouble(text);
}
inline std::optional<float> ParseCoordinate(std::string_view&& text) {
    return ParseCoordinate(text);
}
// The number that is all of the text, but for blanks around it; nothing when anything else is there. A reader that took
// the number at the start would read 5.5764e1 as 5.5764.
std::optional<uint32_t> ParseWholeUInt(std::string_view text);
std::optional<float> ParseWholeFloat(std::string_view text);
std::optional<double> ParseWholeDouble(std::string_view text);
// 0 when the text begins with no number.
inline float TextToFloat(std::string_view text) {
    return ParseFloat(text).value_or(0);
}
