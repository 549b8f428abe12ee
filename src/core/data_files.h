// The *.dat files beside the executable: type names, transliteration and shortcut tables, told apart by the keyword
// with which their text begins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct data_file_t {
    std::string path;
    std::string text;
};

// In the order of the file system. Files that cannot be read are left out.
std::vector<data_file_t> ReadDataFiles(std::string_view keyword);

// Takes the next line that is neither blank nor a comment, without its trailing blanks.
std::optional<std::string_view> NextDataLine(std::string_view& text);
