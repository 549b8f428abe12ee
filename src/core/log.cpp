#include "core/log.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/text_scan.h"

namespace {

constexpr size_t kMaxLineLength = 255;
constexpr int kMaxRepeats = 10;
constexpr unsigned kMaxWarnings = 200;

std::string g_LogText;
bool g_LogHasLines = false;  // An empty first line leaves the text empty, yet the next line goes below it.
unsigned g_LogWarningCount = 0;
bool g_LogHasOffsets = false;
std::map<const char*, int> g_LogRepeatCounts;

// Where in the text the lines about each file begin, in the order logged; a file comes back after one it attached.
struct source_span_t {
    size_t start;
    std::string path;
};
std::vector<source_span_t> g_LogSources;
std::string g_CurrentSource;

void LogAppendLine(std::string_view line) {
    if (std::exchange(g_LogHasLines, true))
        g_LogText += "\r\n";
    if (g_LogSources.empty() ? !g_CurrentSource.empty() : g_LogSources.back().path != g_CurrentSource)
        g_LogSources.push_back({g_LogText.size(), g_CurrentSource});
    // Lines quote outside text, and a NUL would hide the rest of the log.
    g_LogText += line.substr(0, std::min(kMaxLineLength, line.find('\0')));
}

bool LogCheckRepeat(const char* format) {
    int& count = g_LogRepeatCounts[format];
    return count < kMaxRepeats && ++count;
}

void AppendWarning(int32_t offset, const char* format, va_list arguments) {
    if (!LogCheckRepeat(format))
        return;
    if (++g_LogWarningCount == kMaxWarnings)
        LogAppendLine("ERROR: Too much warnings.");
    if (g_LogWarningCount >= kMaxWarnings)
        return;
    const std::string prefix = offset == kNoSourcePos ? "WARNING: " : Format("WARNING (offset %Xh): ", offset);
    LogAppendLine(prefix + FormatV(format, arguments));
}

}  // namespace

void LogMessage(const char* format, ...) {
    FORMAT_ARGUMENTS(line, format);
    LogAppendLine(line);
}

void LogWarning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    AppendWarning(kNoSourcePos, format, arguments);
    va_end(arguments);
}

void LogWarningAt(int32_t offset, const char* format, ...) {
    g_LogHasOffsets = true;
    va_list arguments;
    va_start(arguments, format);
    AppendWarning(offset, format, arguments);
    va_end(arguments);
}

void LogWarningTotal() {
    if (g_LogWarningCount != 0)
        LogMessage("%d warning(s).", g_LogWarningCount);
}

void ClearLog() {
    g_LogText.clear();
    g_LogHasLines = false;
    g_LogWarningCount = 0;
    g_LogHasOffsets = false;
    g_LogRepeatCounts.clear();
    g_LogSources.clear();
}

bool IsLogEmpty() {
    return g_LogText.empty();
}

unsigned GetLogWarningCount() {
    return g_LogWarningCount;
}

const std::string& GetLogText() {
    return g_LogText;
}

bool LogHasOffsets() {
    return g_LogHasOffsets;
}

std::optional<uint32_t> ParseLogOffset(std::string_view line) {
    constexpr std::string_view kPrefix = "WARNING (offset ";
    if (!line.starts_with(kPrefix))
        return std::nullopt;
    return ParseHex(line.substr(kPrefix.size())).value_or(0);
}

log_source_t::log_source_t(std::string path) : outer_(std::exchange(g_CurrentSource, std::move(path))) {}

log_source_t::~log_source_t() {
    g_CurrentSource = std::move(outer_);
}

const std::string& LogSourceAt(size_t text_offset) {
    static const std::string kNone;
    const auto after = std::ranges::upper_bound(g_LogSources, text_offset, {}, &source_span_t::start);
    return after == g_LogSources.begin() ? kNone : std::prev(after)->path;
}
