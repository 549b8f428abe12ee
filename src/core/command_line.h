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

    bool operator==(const command_line_t&) const = default;
};

command_line_t SplitCommandLine(std::string_view text);
