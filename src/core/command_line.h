// The program's command line: three switches, which match as prefixes, and the names of files to open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct command_line_t {
    // Started by COM. Whatever else the line holds is dropped.
    bool embedding = false;
    bool register_only = false;
    bool uninstall = false;
    std::vector<std::string> files;
    // Names with letters that the system's code page lacks, each one a '?' in them: they name no file.
    std::vector<std::string> unusable_files;

    bool operator==(const command_line_t&) const = default;
};

command_line_t SplitCommandLine(std::string_view text);
// The line as the system gives it, in UTF-16.
command_line_t SplitCommandLine(std::u16string_view text);
