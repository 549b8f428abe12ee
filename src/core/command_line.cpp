#include "core/command_line.h"

#include <algorithm>

#include "core/text_scan.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"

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

command_line_t SplitCommandLine(std::u16string_view text) {
    if (const std::optional<std::string> names = FileNameFromSystem(text))
        return SplitCommandLine(*names);
    command_line_t line = SplitCommandLine(FromUtf16Marked(text));
    // Windows allows no '?' in the name of a file: here it stands for a letter that the code page lacks.
    const auto unusable =
        std::ranges::stable_partition(line.files, [](const std::string& name) { return name.find('?') == name.npos; });
    line.unusable_files.assign(unusable.begin(), unusable.end());
    line.files.erase(unusable.begin(), unusable.end());
    return line;
}
