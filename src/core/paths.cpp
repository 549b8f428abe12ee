#include "core/paths.h"

namespace {

constexpr std::string_view kSeparators = "\\/:";

// For the program's names and for the system's, which may hold letters that the code page lacks.
template <typename Char>
std::basic_string<Char> ReplacedExtension(std::basic_string_view<Char> path, std::basic_string_view<Char> extension) {
    constexpr Char kSeparatorChars[] = {'\\', '/', ':', 0};
    const size_t name = path.find_last_of(kSeparatorChars) + 1;
    const size_t point = path.rfind(Char('.'));
    const size_t stem_end = point != path.npos && point >= name ? point : path.size();
    return std::basic_string<Char>(path.substr(0, stem_end)).append(1, Char('.')).append(extension);
}

}  // namespace

std::string_view PathFolder(std::string_view path) {
    return path.substr(0, path.find_last_of(kSeparators) + 1);
}

std::string_view PathFileName(std::string_view path) {
    return path.substr(PathFolder(path).size());
}

std::string_view PathExtension(std::string_view path) {
    const std::string_view name = PathFileName(path);
    const size_t point = name.rfind('.');
    return point == name.npos ? "" : name.substr(point + 1);
}

std::string_view PathStem(std::string_view path) {
    const std::string_view name = PathFileName(path);
    return name.substr(0, name.rfind('.'));
}

bool IsAbsolutePath(std::string_view path) {
    return path.starts_with('\\') || path.starts_with('/') || (path.size() >= 2 && path[1] == ':');
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    return ReplacedExtension(path, extension);
}

std::u16string WithExtension(std::u16string_view path, std::u16string_view extension) {
    return ReplacedExtension(path, extension);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (IsAbsolutePath(name))
        return std::string(name);
    std::string path(folder);
    if (!PathFileName(path).empty())
        path += '\\';
    return path.append(name);
}
