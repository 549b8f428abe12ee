// What a name typed into a file dialog comes to, worked out before the dialog itself acts on it: Wine's dialog joins
// the name to its folder in a buffer of the system's path size without checking the length, and a longer path
// overruns it and ends the program. The same limit holds for every path that the program keeps or writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The most characters that a whole path may have, the closing NUL not counted.
constexpr size_t kMaxPathLength = 259;

// Tells the user that a path of `length` characters is beyond the limit.
void ReportPathTooLong(size_t length);
// The full path of a name that the program is to keep or write, or nothing once the user has been told that it is
// too long, or in a current folder with letters that the code page lacks. A relative name is taken from the current
// folder, a drive-relative one from that drive's.
std::optional<std::string> FullPathWithinLimit(const std::string& path);

// The program's name of a file that the system names in UTF-16; nothing when the system's code page lacks one of its
// letters, since a similar letter would name another file.
std::optional<std::string> FileNameFromSystem(std::u16string_view name);
// Tells the user that these names cannot be used; each letter that the code page lacks is a '?' in them.
void ReportNamesOutsideCodePage(const std::vector<std::string>& names);
// The program's name of the file, or nothing once the user has been told that it has letters that the code page lacks.
std::optional<std::string> UsableFileName(std::u16string_view name);
// The program's names of the files that the system names, without those that have letters that the code page lacks,
// of which the user is told.
std::vector<std::string> UsableFileNames(const std::vector<std::u16string>& names);

// The names in the text of a file dialog's name box: each one in double quotes, else the whole text.
std::vector<std::string_view> TypedFileNames(std::string_view text);
// The text of a name box with each of its names changed by `change`; quoted names stay quoted.
std::string WithTypedFileNamesChanged(std::string_view text,
                                      const std::function<std::string(std::string_view name)>& change);
// Whether the text holds a double quote that encloses no name: Windows allows none in a file's name.
bool HasStrayQuote(std::string_view text);
// Tells the user that the name cannot be used for that quote.
void ReportStrayQuote(std::string_view text);
// The name without the blanks at its end, which Windows drops from the name of a file: "a.mp  " is a.mp, and gets no
// second extension.
std::string WithoutTrailingBlanks(std::string_view name);

// The path with that extension in place of its own, as the program proposes it; empty when that makes it too long.
std::string WithExtensionWithinLimit(std::string_view path, std::string_view extension);

// A name such as "D:maps\a.mp" or "D:a.mp", which Windows takes from the current folder of that drive, or "D:/a.mp",
// whose slash it reads as a backslash. Wine's dialog cannot join such a name to its folder: the program ends. A drive
// alone, "D:", is no such name: the dialog shows that drive.
bool IsDriveRelative(std::string_view name);
// The text of a name box with each drive-relative name made full by `full_path`; as it was when it has none. Quoted
// names stay quoted.
std::string WithDriveRelativeNamesResolved(std::string_view text,
                                           const std::function<std::string(const std::string&)>& full_path);

// The extension, without its point, that the dialog gives a typed name without one: that of the first pattern of the
// chosen type, counted from 0, unless it has a wildcard; else the default one. None when there is no default one.
// The filter holds pairs of a description and its patterns, each ended by a NUL, then one NUL more.
std::string_view AddedExtension(const char* filter, size_t type, const char* default_extension);

// The length of the longest path that the names typed in `text` make in `folder`, the one the dialog shows. A name
// rooted without a drive takes the drive of `folder`; a name without an extension gets `added_extension`.
size_t LongestTypedPath(std::string_view folder, std::string_view text, std::string_view added_extension);
