// What a name typed into a file dialog comes to, worked out before the dialog itself acts on it: Wine's dialog joins
// the name to its folder in a buffer of the system's path size without checking the length, and a longer path
// overruns it and ends the program.
#pragma once

#include <string_view>
#include <vector>

// The most characters that a whole path may have, the closing NUL not counted.
constexpr size_t kMaxPathLength = 259;

// The names in the text of a file dialog's name box: each one in double quotes, else the whole text.
std::vector<std::string_view> TypedFileNames(std::string_view text);

// The extension, without its point, that the dialog gives a typed name without one: that of the first pattern of the
// chosen type, counted from 0, unless it has a wildcard; else the default one. None when there is no default one.
// The filter holds pairs of a description and its patterns, each ended by a NUL, then one NUL more.
std::string_view AddedExtension(const char* filter, size_t type, const char* default_extension);

// The length of the longest path that the names typed in `text` make in `folder`, the one the dialog shows. A name
// rooted without a drive takes the drive of `folder`; a name without an extension gets `added_extension`.
size_t LongestTypedPath(std::string_view folder, std::string_view text, std::string_view added_extension);
