#include "formats/map/compiler/compiler_report.h"

#include <algorithm>

#include "core/text_scan.h"

namespace {

constexpr size_t kDroppedAtOnce = 4095;
constexpr size_t kMaxParsedLength = 270;

}  // namespace

bool compiler_report_t::Write(std::string_view output) {
    for (const char byte : output) {
        Put(byte);
        if (text_.size() > kMaxSize) {
            text_.erase(0, kDroppedAtOnce);
            line_start_ -= std::min(line_start_, kDroppedAtOnce);
            cursor_ -= std::min(cursor_, kDroppedAtOnce);
        }
    }
    return output.find('\a') != output.npos;
}

void compiler_report_t::Put(char byte) {
    switch (byte) {
        case '\0':  // It would hide all that follows.
        case '\a': break;
        case '\b':
            if (cursor_ > line_start_)
                text_.resize(--cursor_);
            break;
        case '\n':
        case '\v':
        case '\f':
            text_ += "\r\n";
            cursor_ = line_start_ = text_.size();
            break;
        case '\r': cursor_ = line_start_; break;
        default: text_.resize(cursor_++); text_ += byte;
    }
}

std::optional<source_place_t> ParseReportLine(std::string_view line) {
    line = line.substr(0, std::min(line.find('\r'), kMaxParsedLength));
    const size_t colon = line.find(':');
    if (colon == line.npos || colon + 2 >= line.size())
        return std::nullopt;
    const size_t bracket = line.rfind('(', colon);
    if (bracket == line.npos)
        return std::nullopt;
    const uint32_t number = ParseUInt(line.substr(bracket + 1)).value_or(0);
    if (number == 0)
        return std::nullopt;
    return source_place_t{std::string(line.substr(0, bracket)), number};
}
