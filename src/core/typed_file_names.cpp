#include "core/typed_file_names.h"

#include <algorithm>

#include "core/message_boxes.h"
#include "core/paths.h"
#include "platform/code_pages.h"
#include "platform/files.h"

namespace {

bool HasDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// The dialog counts a point as the start of an extension only after the last backslash and the last blank.
bool HasExtension(std::string_view name) {
    const size_t point = name.rfind('.');
    return point != name.npos && name.find_first_of("\\ ", point) == name.npos;
}

size_t TypedPathLength(std::string_view folder, std::string_view name) {
    if (HasDrive(name))
        return name.size();
    // The dialog writes the rest of a rooted name behind the two characters of the folder's drive.
    if (name.starts_with('\\') || (name.size() >= 2 && name[1] == ':'))
        return 2 + name.size();
    return folder.size() + (folder.ends_with('\\') ? 0 : 1) + name.size();
}

// Empty when the filter has no such type.
std::string_view TypePatterns(const char* filter, size_t type) {
    for (std::string_view description = filter ? filter : ""; !description.empty(); --type) {
        const std::string_view patterns = description.data() + description.size() + 1;
        if (type == 0)
            return patterns;
        if (patterns.empty())
            break;
        description = patterns.data() + patterns.size() + 1;
    }
    return "";
}

}  // namespace

void ReportPathTooLong(size_t length) {
    ShowErrorBox("The file name is too long: a whole path has at most %zu characters, and this one would have %zu.",
                 kMaxPathLength, length);
}

std::optional<std::string> FullPathWithinLimit(const std::string& path) {
    std::string full = FullPath(path);
    // No name holds a '?': in a full path it stands for a letter of the current folder that the code page lacks.
    if (full.find('?') != full.npos && path.find('?') == path.npos) {
        ReportNamesOutsideCodePage({full});
        return std::nullopt;
    }
    if (full.size() <= kMaxPathLength)
        return full;
    ReportPathTooLong(full.size());
    return std::nullopt;
}

std::string WithExtensionWithinLimit(std::string_view path, std::string_view extension) {
    std::string renamed = WithExtension(path, extension);
    return renamed.size() <= kMaxPathLength ? renamed : std::string();
}

bool IsDriveRelative(std::string_view name) {
    return HasDrive(name) && name.size() > 2 && name[2] != '\\';
}

std::string WithDriveRelativeNamesResolved(std::string_view text,
                                           const std::function<std::string(const std::string&)>& full_path) {
    if (std::ranges::none_of(TypedFileNames(text), IsDriveRelative))
        return std::string(text);
    return WithTypedFileNamesChanged(text, [&](std::string_view name) {
        return IsDriveRelative(name) ? full_path(std::string(name)) : std::string(name);
    });
}

std::optional<std::string> FileNameFromSystem(std::u16string_view name) {
    return FromUtf16Exactly(name);
}

void ReportNamesOutsideCodePage(const std::vector<std::string>& names) {
    std::string shown;
    for (const std::string& name : names)
        shown.append("\n").append(name);
    ShowErrorBox("The name cannot be used: the system's code page lacks some of its letters, shown here as '?'.\n%s",
                 shown.c_str());
}

std::optional<std::string> UsableFileName(std::u16string_view name) {
    std::optional<std::string> converted = FileNameFromSystem(name);
    if (!converted)
        ReportNamesOutsideCodePage({FromUtf16Marked(name)});
    return converted;
}

std::vector<std::string> UsableFileNames(const std::vector<std::u16string>& names) {
    std::vector<std::string> usable;
    std::vector<std::string> unusable;
    for (const std::u16string& name : names) {
        if (std::optional<std::string> converted = FileNameFromSystem(name))
            usable.push_back(std::move(*converted));
        else
            unusable.push_back(FromUtf16Marked(name));
    }
    if (!unusable.empty())
        ReportNamesOutsideCodePage(unusable);
    return usable;
}

std::string WithTypedFileNamesChanged(std::string_view text,
                                      const std::function<std::string(std::string_view name)>& change) {
    if (text.find('"') == text.npos)
        return change(text);
    std::string quoted;
    for (const std::string_view name : TypedFileNames(text))
        quoted.append(quoted.empty() ? "\"" : " \"").append(change(name)).append("\"");
    return quoted;
}

bool HasStrayQuote(std::string_view text) {
    if (text.find('"') == text.npos)
        return false;
    for (size_t at = 0;;) {
        at = text.find_first_not_of(' ', at);
        if (at == text.npos)
            return false;
        const size_t close = text[at] == '"' ? text.find('"', at + 1) : text.npos;
        if (close == text.npos)
            return true;
        at = close + 1;
    }
}

void ReportStrayQuote(std::string_view text) {
    ShowErrorBox("The file name '%s' is not valid: a file name cannot hold a double quote.", std::string(text).c_str());
}

std::string WithoutTrailingBlanks(std::string_view name) {
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

std::vector<std::string_view> TypedFileNames(std::string_view text) {
    std::vector<std::string_view> names;
    for (size_t quote = text.find('"'); quote != text.npos; quote = text.find('"', quote + 1)) {
        const size_t start = quote + 1;
        quote = std::min(text.find('"', start), text.size());
        names.push_back(text.substr(start, quote - start));
        if (quote == text.size())
            break;
    }
    if (names.empty() && !text.empty())
        names.push_back(text);
    return names;
}

std::string_view AddedExtension(const char* filter, size_t type, const char* default_extension) {
    if (!default_extension)
        return "";
    const std::string_view patterns = TypePatterns(filter, type);
    const std::string_view first = patterns.substr(0, patterns.find(';'));
    if (const size_t point = first.find('.'); point != first.npos) {
        const std::string_view extension = first.substr(point + 1);
        if (extension.find_first_of("*?") == extension.npos)
            return extension;
    }
    return default_extension;
}

size_t LongestTypedPath(std::string_view folder, std::string_view text, std::string_view added_extension) {
    size_t longest = 0;
    for (const std::string_view name : TypedFileNames(text)) {
        const size_t added = HasExtension(name) || added_extension.empty() ? 0 : 1 + added_extension.size();
        const size_t length = TypedPathLength(folder, name) + added;
        longest = std::max(longest, length);
    }
    return longest;
}
