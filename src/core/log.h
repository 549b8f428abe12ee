// The message log: what the last load, save or check had to say. It has no lock: the thread that runs that operation
// writes it, and the main thread reads it when none runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/format.h"

// A byte offset or line number that is not known.
constexpr int32_t kNoSourcePos = -1;

// An information line; these are neither counted nor limited.
PRINTF_LIKE(1) void LogMessage(const char* format, ...);

// So that a damaged file cannot flood the log, each format is logged 10 times at most, and all together 199 times.
PRINTF_LIKE(1) void LogWarning(const char* format, ...);
PRINTF_LIKE(2) void LogWarningAt(int32_t offset, const char* format, ...);

// Ends a load or save with the number of its warnings, if there were any.
void LogWarningTotal();

void ClearLog();
bool IsLogEmpty();
unsigned GetLogWarningCount();
// The lines, joined by CR LF.
const std::string& GetLogText();
bool LogHasOffsets();

// The byte offset that a line of the log names, if any.
std::optional<uint32_t> ParseLogOffset(std::string_view line);

// While it lives, the lines logged are about this file, whose offsets they name. A load makes one for each file it
// reads, and loads nest: a map attaches other files.
class log_source_t {
public:
    explicit log_source_t(std::string path);
    log_source_t(const log_source_t&) = delete;
    log_source_t& operator=(const log_source_t&) = delete;
    ~log_source_t();

private:
    std::string outer_;
};

// The file that the line beginning at this place of the text is about; empty when it was logged outside every load.
const std::string& LogSourceAt(size_t text_offset);
