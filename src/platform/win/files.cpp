#include "platform/files.h"

#include "core/paths.h"
#include "core/text_scan.h"
#include "platform/code_pages.h"
#include "platform/win/handle.h"

namespace {

handle_holder_t OpenHandle(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
    return handle_holder_t(
        CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

}  // namespace

void file_t::closer_t::operator()(void* handle) const {
    CloseHandle(handle);
}

file_t file_t::CreateNew(const std::string& path) {
    file_t file;
    file.handle_.reset(OpenHandle(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW).Detach());
    return file;
}

bool file_t::Write(std::string_view bytes) {
    DWORD written = 0;
    return IsOpen() && WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool file_t::Seek(uint32_t position) {
    return IsOpen() && SetFilePointerEx(handle_.get(), {.QuadPart = position}, nullptr, FILE_BEGIN);
}

bool file_t::SyncAndClose() {
    return IsOpen() && FlushFileBuffers(handle_.get()) && CloseHandle(handle_.release());
}

mapped_file_t::mapped_file_t(const std::string& path) {
    const handle_holder_t file = OpenHandle(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    opened_ = file != nullptr;
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file, &size))
        return;
    size_ = size.QuadPart;
    const handle_holder_t mapping(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    const void* view = mapping && size_ <= SIZE_MAX ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    read_failed_ = !view && size_ != 0;
    if (!view) {
        const DWORD error = GetLastError();
        lacked_room_ = read_failed_ && (size_ > SIZE_MAX || error == ERROR_NOT_ENOUGH_MEMORY ||
                                        error == ERROR_OUTOFMEMORY || error == ERROR_COMMITMENT_LIMIT);
        return;
    }
    view_.reset(view, UnmapViewOfFile);
    bytes_ = {static_cast<const char*>(view), static_cast<size_t>(size.QuadPart)};
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFileWritable(const std::string& path) {
    return !(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY) &&
           OpenHandle(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str());
}

bool MoveFileOver(const std::string& source, const std::string& target) {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool MakeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    WIN32_FIND_DATAA entry;
    const unique_handle_t<HANDLE, FindClose> search(FindFirstFileA(JoinPath(folder, "*").c_str(), &entry));
    for (bool found = search; found; found = FindNextFileA(search, &entry)) {
        const bool is_folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (!is_folder && EqualsNoCase(PathExtension(entry.cFileName), extension))
            paths.push_back(JoinPath(folder, entry.cFileName));
    }
    return paths;
}

namespace {

// "\\?\C:\a.mp" is C:\a.mp, and "\\?\UNC\server\share" is \\server\share: the prefix only tells the system to take the
// rest as it stands.
std::u16string WithoutLongPathPrefix(std::u16string_view path) {
    constexpr std::u16string_view kPrefix = u"\\\\?\\";
    constexpr std::u16string_view kNetworkPrefix = u"\\\\?\\UNC\\";
    if (path.starts_with(kNetworkPrefix))
        return std::u16string(u"\\\\").append(path.substr(kNetworkPrefix.size()));
    const std::u16string_view rest = path.substr(std::min(path.size(), kPrefix.size()));
    const bool names_a_drive = rest.size() >= 3 && rest.substr(1, 2) == u":\\";
    return std::u16string(path.starts_with(kPrefix) && names_a_drive ? rest : path);
}

}  // namespace

// The wide function, since the narrow one fails on a result beyond the system's path size, and a caller that then
// kept the relative name would not see how long its path really is. A letter of the current folder that the code
// page lacks becomes '?', which no file's name holds, and not a similar letter, which would name another file.
std::string FullPath(const std::string& path) {
    const std::u16string name = ToUtf16(path);
    const auto* wide_name = reinterpret_cast<const wchar_t*>(name.c_str());
    std::u16string full(GetFullPathNameW(wide_name, 0, nullptr, nullptr), u'\0');
    const DWORD length =
        GetFullPathNameW(wide_name, static_cast<DWORD>(full.size()), reinterpret_cast<wchar_t*>(full.data()), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    return FromUtf16Marked(WithoutLongPathPrefix(std::u16string_view(full).substr(0, length)));
}

std::u16string ExecutablePath() {
    // The longest path that the system has, with its terminator.
    std::u16string path(32768, u'\0');
    path.resize(GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()), static_cast<DWORD>(path.size())));
    return path;
}

unsigned LastSystemError() {
    return GetLastError();
}
