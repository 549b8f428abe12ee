// The compiler's output as a console would show it, and the places in the source that its lines name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class compiler_report_t {
public:
    // The text never grows beyond this: the oldest output is dropped.
    static constexpr size_t kMaxSize = 65518;

    // True when the output has rung the bell.
    bool Write(std::string_view output);

    // Its lines end in CR LF.
    const std::string& Text() const { return text_; }
    std::string_view FinishedLines() const { return std::string_view(text_).substr(0, line_start_); }

private:
    void Put(char byte);

    std::string text_;
    size_t line_start_ = 0;
    size_t cursor_ = 0;
};

struct source_place_t {
    std::string file;
    size_t line = 0;
};

// Of a line such as "town.mp(120): error".
std::optional<source_place_t> ParseReportLine(std::string_view line);
