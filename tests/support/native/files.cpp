// platform/files.h on Linux. The engine's paths are CP1251 with either slash; the file system's are UTF-8.
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/paths.h"
#include "core/text_scan.h"
#include "platform/code_pages.h"

namespace {

std::string SystemPath(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return Recode(path, kAnsiCodePage, kUtf8CodePage);
}

std::string EnginePath(std::string_view path) {
    return Recode(path, kUtf8CodePage, kAnsiCodePage);
}

}  // namespace

void file_t::closer_t::operator()(void* handle) const {
    std::fclose(static_cast<FILE*>(handle));
}

file_t file_t::CreateNew(const std::string& path) {
    file_t file;
    if (FILE* stream = std::fopen(SystemPath(path).c_str(), "wbx")) {
        std::setbuf(stream, nullptr);
        file.handle_.reset(stream);
    }
    return file;
}

bool file_t::Write(std::string_view bytes) {
    return IsOpen() && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, static_cast<FILE*>(handle_.get())));
}

bool file_t::Seek(uint32_t position) {
    return IsOpen() && std::fseek(static_cast<FILE*>(handle_.get()), position, SEEK_SET) == 0;
}

bool file_t::SyncAndClose() {
    return IsOpen() && std::fclose(static_cast<FILE*>(handle_.release())) == 0;
}

// The bytes are copied to a heap block of their exact size, where the sanitizer sees a read past their end.
mapped_file_t::mapped_file_t(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(SystemPath(path).c_str(), "rb"), std::fclose);
    struct stat status;
    opened_ = stream && fstat(fileno(stream.get()), &status) == 0 && S_ISREG(status.st_mode);
    if (!opened_ || status.st_size == 0)
        return;
    size_ = status.st_size;
    std::shared_ptr<std::vector<char>> block;
    try {
        block = std::make_shared<std::vector<char>>(status.st_size);
    } catch (const std::bad_alloc&) {
        read_failed_ = lacked_room_ = true;
        return;
    }
    bytes_ = {block->data(), std::fread(block->data(), 1, block->size(), stream.get())};
    view_ = block;
    read_failed_ = bytes_.size() != block->size();
}

bool FileExists(const std::string& path) {
    return access(SystemPath(path).c_str(), F_OK) == 0;
}

bool IsFileWritable(const std::string& path) {
    // Not access(): that lets root write anything.
    struct stat status;
    return stat(SystemPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR);
}

bool RemoveFile(const std::string& path) {
    return unlink(SystemPath(path).c_str()) == 0;
}

bool MoveFileOver(const std::string& source, const std::string& target) {
    return std::rename(SystemPath(source).c_str(), SystemPath(target).c_str()) == 0;
}

bool MakeFolder(const std::string& path) {
    return mkdir(SystemPath(path).c_str(), 0777) == 0 || errno == EEXIST;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(SystemPath(folder).c_str()), closedir);
    while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
        if (entry->d_type != DT_DIR && EqualsNoCase(PathExtension(entry->d_name), extension))
            paths.push_back(JoinPath(folder, EnginePath(entry->d_name)));
    }
    std::ranges::sort(paths);
    return paths;
}

// An empty name stays empty, as the system's own function leaves it.
std::string FullPath(const std::string& path) {
    if (path.empty())
        return path;
    return EnginePath(std::filesystem::absolute(SystemPath(path)).lexically_normal().string());
}

std::u16string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return ToUtf16({path, static_cast<size_t>(std::max<ssize_t>(length, 0))}, kUtf8CodePage);
}

unsigned LastSystemError() {
    return errno;
}
