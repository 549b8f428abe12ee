#include "core/text_scan.h"

#include <algorithm>

#include "core/log.h"

namespace {

std::string_view Take(std::string_view& text, size_t count) {
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

// 16 for a character that is no digit in any base.
unsigned DigitValue(char c) {
    if (IsDigit(c))
        return c - '0';
    c = ToLowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 16;
}

template <typename T, unsigned kBase>
std::optional<T> ParseInteger(std::string_view& text) {
    std::string_view rest = text;
    SkipSpaces(rest);
    T value = 0;
    size_t digits = 0;
    for (; digits < rest.size() && DigitValue(rest[digits]) < kBase; ++digits)
        value = value * kBase + DigitValue(rest[digits]);
    if (digits == 0)
        return std::nullopt;
    text = rest.substr(digits);
    return value;
}

// The fraction is summed apart and added once: added digit by digit, coordinates would creep with every save.
template <typename T>
std::optional<T> ParseReal(std::string_view& text) {
    // Single precision for doubles too: stored files rely on the values that it gives.
    constexpr T kTenth = 0.1f;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    const bool negative = p != end && *p == '-';
    if (p != end && (negative || *p == '+'))
        ++p;

    T value = 0;
    bool has_digits = false;
    for (; p != end && IsDigit(*p); ++p, has_digits = true)
        value = value * 10 + static_cast<T>(*p - '0');
    if (p != end && *p == '.') {
        T fraction = 0;
        T weight = kTenth;
        for (++p; p != end && IsDigit(*p); ++p, has_digits = true) {
            fraction = static_cast<T>(static_cast<double>(*p - '0') * weight + fraction);
            weight *= kTenth;
        }
        value += fraction;
    }
    if (!has_digits)
        return std::nullopt;
    text.remove_prefix(p - text.data());
    return negative ? -value : value;
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, std::optional<Number> (*parse)(std::string_view&)) {
    text = Trim(text);
    const std::optional<Number> value = parse(text);
    return text.empty() ? value : std::nullopt;
}

// What may follow the degrees of a coordinate, in degrees.
double ParseMinutesAndSeconds(std::string_view& text) {
    SkipBlanks(text);
    if (!SkipKeyword(text, g_DegreeSign) && !SkipChar(text, '*'))
        return 0;
    const std::optional<float> minutes = ParseFloat(text);
    if (!minutes)
        return 0;
    SkipBlanks(text);
    const std::optional<float> seconds = SkipChar(text, '\'') ? ParseFloat(text) : std::nullopt;
    if (seconds) {
        SkipBlanks(text);
        SkipChar(text, '"');
    }
    return *minutes / 60.0 + seconds.value_or(0) / 3600.0;
}

}  // namespace

std::string_view NextLine(std::string_view& text) {
    const size_t line_feed = text.find('\n');
    return Take(text, line_feed == text.npos ? line_feed : line_feed + 1);
}

std::string_view NextField(std::string_view& text, char separator) {
    const std::string_view field = Take(text, text.find(separator));
    SkipChar(text, separator);
    return field;
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
}

std::string_view SkipNonBlanks(std::string_view& text) {
    return Take(text, std::ranges::find_if(text, IsBlank) - text.begin());
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    SkipBlanks(text);
    return TrimRight(text);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && MatchKeyword(a, b);
}

bool MatchKeyword(std::string_view text, std::string_view keyword) {
    return text.size() >= keyword.size() &&
           std::equal(keyword.begin(), keyword.end(), text.begin(),
                      [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); });
}

bool SkipKeyword(std::string_view& text, std::string_view keyword) {
    if (!MatchKeyword(text, keyword))
        return false;
    text.remove_prefix(keyword.size());
    return true;
}

bool CheckTextEncoding(std::string_view text, bool quiet) {
    const bool utf16 = text.starts_with("\xFF\xFE");
    const bool utf8 = text.starts_with("\xEF\xBB\xBF");
    if (utf16 && !quiet)
        LogMessage("ERROR: Input file is in Unicode.");
    if (utf8 && !quiet)
        LogMessage("ERROR: Input file is in UTF-8.");
    return !utf16 && !utf8;
}

bool LooksBinary(std::string_view text) {
    const size_t odd_bytes =
        std::ranges::count_if(text, [](unsigned char c) { return c >= 128 || (c < ' ' && c != '\r' && c != '\n'); });
    return text.find('\0') != text.npos || odd_bytes >= text.size() / 8;
}

std::optional<uint32_t> ParseUInt(std::string_view& text) {
    return ParseInteger<uint32_t, 10>(text);
}

std::optional<uint32_t> ParseHex(std::string_view& text) {
    return ParseInteger<uint32_t, 16>(text);
}

std::optional<uint64_t> ParseHex64(std::string_view& text) {
    return ParseInteger<uint64_t, 16>(text);
}

std::optional<float> ParseFloat(std::string_view& text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view& text) {
    return ParseReal<double>(text);
}

std::optional<float> ParseCoordinate(std::string_view& text) {
    std::string_view rest = text;
    while (SkipChar(rest, ' ') || SkipChar(rest, '\t')) {
    }
    const bool negative = SkipChar(rest, '-') || SkipChar(rest, 'S') || SkipChar(rest, 'W');
    if (!negative && !SkipChar(rest, '+') && !SkipChar(rest, 'E'))
        SkipChar(rest, 'N');
    const std::optional<float> degrees = ParseFloat(rest);
    if (!degrees)
        return std::nullopt;
    const auto value = static_cast<float>(*degrees + ParseMinutesAndSeconds(rest));
    text = rest;
    return negative ? -value : value;
}

std::optional<uint32_t> ParseWholeUInt(std::string_view text) {
    return ParseWhole<uint32_t>(text, ParseUInt);
}

std::optional<float> ParseWholeFloat(std::string_view text) {
    return ParseWhole<float>(text, ParseFloat);
}

std::optional<double> ParseWholeDouble(std::string_view text) {
    return ParseWhole<double>(text, ParseDouble);
}
