#include "import/dxf/dxf_pairs.h"

#include <cmath>

#include "core/log.h"
#include "core/progress.h"
#include "core/text_scan.h"

namespace {

constexpr uint32_t kMaxCode = 32767;
constexpr int kApplicationGroup = 102;
constexpr int kComment = 999;

// The values of these keep their leading blanks.
bool IsDxfRawStringCode(int code) {
    return (code >= 300 && code <= 309) || (code >= 410 && code <= 419) || (code >= 470 && code <= 479) ||
           code == kComment || code == 1000;
}

std::optional<double> ParseReal(std::string_view text) {
    const std::optional<double> mantissa = ParseDouble(text);
    if (!mantissa || *mantissa == 0 || !(SkipChar(text, 'e') || SkipChar(text, 'E')))
        return mantissa;
    const bool negative = SkipChar(text, '-');
    SkipChar(text, '+');
    const double scale = std::pow(10.0, ParseUInt(text).value_or(0));
    return negative ? *mantissa / scale : *mantissa * scale;
}

template <typename Number>
Number Require(std::optional<Number> number, int32_t offset, const char* error) {
    if (!number)
        FailDxf(offset, "%s", error);
    return *number;
}

}  // namespace

void FailDxf(int32_t offset, const char* format, ...) {
    FORMAT_ARGUMENTS(text, format);
    if (offset == kNoSourcePos)
        LogWarning("%s", text.c_str());
    else
        LogWarningAt(offset, "%s", text.c_str());
    throw dxf_stop_t();
}

double dxf_pair_t::Real(const char* error) const {
    const std::optional<double> number = ParseReal(value);
    return Require(number && std::isfinite(*number) ? number : std::nullopt, value_offset, error);
}

uint32_t dxf_pair_t::UInt(const char* error) const {
    return Require(ParseUInt(std::string_view(value)), offset, error);
}

uint32_t dxf_pair_t::Magnitude(const char* error) const {
    return Require(ParseUInt(value.substr(IsNegative())), offset, error);
}

uint64_t dxf_pair_t::Handle(const char* error) const {
    std::string_view text = value;
    return Require(ParseHex64(text), offset, error);
}

void dxf_pair_t::FailUnexpected() const {
    FailDxf(offset, "Unexpected tag %d: %.*s.", code, DXF_TEXT(value));
}

std::optional<dxf_pair_t> dxf_cursor_t::ReadLines(bool quiet) {
    std::string_view line = NextLine(rest_);
    SkipBlanks(line);
    const bool negative = SkipChar(line, '-');
    const int32_t digits_offset = OffsetOf(line);
    const std::optional<uint32_t> code = ParseUInt(line);
    if (!code || *code > kMaxCode) {
        if (quiet)
            return std::nullopt;
        if (code)
            FailDxf(digits_offset, "Tag value: %u is too large.", *code);
        FailDxf(digits_offset, "Bad tag string.");
    }

    dxf_pair_t pair;
    pair.code = negative ? -static_cast<int>(*code) : static_cast<int>(*code);
    line = NextLine(rest_);
    if (!IsDxfRawStringCode(pair.code))
        SkipBlanks(line);
    pair.value_offset = OffsetOf(line);
    pair.value = TrimRight(line);
    return pair;
}

std::optional<dxf_pair_t> dxf_cursor_t::ReadSignificantPair(bool quiet) {
    bool in_braces = false;
    for (;;) {
        const int32_t offset = Offset();
        std::optional<dxf_pair_t> pair = ReadLines(quiet);
        if (!pair)
            return pair;
        if (pair->code == kComment) {
            if (!quiet)
                LogMessage("Map comment: %.*s", DXF_TEXT(pair->value));
        } else if (pair->code == kApplicationGroup && (pair->value.starts_with('{') || pair->value.starts_with('}'))) {
            in_braces = pair->value.starts_with('{');
        } else if (!in_braces) {
            pair->offset = offset;
            return pair;
        }
    }
}

bool dxf_cursor_t::StartsWithSection() {
    const std::optional<dxf_pair_t> pair = ReadSignificantPair(true);
    return pair && pair->Starts("SECTION");
}

dxf_pair_t dxf_cursor_t::ReadDxfPair() {
    if (g_CancelFlag)
        throw dxf_stop_t{load_result_t::kInterrupted};
    if (rest_.empty())
        FailDxf(Offset(), "Unexpected end of file.");
    return *ReadSignificantPair(false);
}

void dxf_cursor_t::SkipDxfSection() {
    while (!ReadDxfPair().Starts("ENDSEC")) {
    }
}
