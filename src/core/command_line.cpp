#include "core/command_line.h"

#include "core/text_scan.h"

command_line_t SplitCommandLine(std::string_view text) {
    command_line_t line;
    for (SkipBlanks(text); !text.empty(); SkipBlanks(text)) {
        if (MatchKeyword(text, "-Embedding"))
            return {.embedding = true};
        if (SkipKeyword(text, "/register"))
            line.register_only = true;
        else if (SkipKeyword(text, "/uninstall"))
            line.uninstall = true;
        else
            line.files.emplace_back(SkipChar(text, '"') ? NextField(text, '"') : SkipNonBlanks(text));
    }
    return line;
}
