// In the native tests the window is the whole file.
#include "platform/file_window.h"

#include "platform/files.h"

file_window_t::file_window_t(const std::string& path) {
    const auto file = std::make_shared<mapped_file_t>(path);
    view_ = file;
    bytes_ = file->Bytes();
    size_ = bytes_.size();
}

void file_window_t::MapWindow(uint64_t) {}
