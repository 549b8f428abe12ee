// The pieces of a path. Both kinds of slash separate folders.
#pragma once

#include <string>
#include <string_view>

// The folder with its closing separator; empty for a bare name.
std::string_view PathFolder(std::string_view path);
std::string_view PathFileName(std::string_view path);
// Without its point; empty when the file name has none.
std::string_view PathExtension(std::string_view path);
// The file name without its extension.
std::string_view PathStem(std::string_view path);
bool IsAbsolutePath(std::string_view path);

// The extension is given without its point.
std::string WithExtension(std::string_view path, std::string_view extension);
// The same for a path as the system has it, with letters that the code page may lack.
std::u16string WithExtension(std::u16string_view path, std::u16string_view extension);
// An absolute `name` stands as it is.
std::string JoinPath(std::string_view folder, std::string_view name);
