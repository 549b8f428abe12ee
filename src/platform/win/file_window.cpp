#include "platform/file_window.h"

#include <windows.h>

#include <algorithm>

file_window_t::file_window_t(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    file_.reset(file, CloseHandle);
    if (const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr))
        mapping_.reset(mapping, CloseHandle);
    if (LARGE_INTEGER size; mapping_ && GetFileSizeEx(file, &size))
        size_ = static_cast<uint64_t>(size.QuadPart);
}

void file_window_t::MapWindow(uint64_t offset) {
    constexpr uint64_t kGranularity = 64 * 1024;
    constexpr uint64_t kWindowSize = 16 * 1024 * 1024;
    bytes_ = {};
    view_.reset();
    start_ = offset - offset % kGranularity;
    const auto length = static_cast<size_t>(std::min(kWindowSize, size_ - start_));
    if (const void* view = MapViewOfFile(mapping_.get(), FILE_MAP_READ, static_cast<DWORD>(start_ >> 32),
                                         static_cast<DWORD>(start_), length)) {
        view_.reset(view, UnmapViewOfFile);
        bytes_ = {static_cast<const char*>(view), length};
    }
}
