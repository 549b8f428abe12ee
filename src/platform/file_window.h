// A read-only file of which only a few megabytes are in memory at a time, so that it need not fit the address space.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class file_window_t {
public:
    explicit file_window_t(const std::string& path);

    // 0 when the file could not be opened.
    uint64_t Size() const { return size_; }

    // Valid until the next call. Empty when the bytes do not lie within the file, or cannot be had.
    std::string_view At(uint64_t offset, uint32_t count) {
        if (offset > size_ || count > size_ - offset)
            return "";
        if (!Holds(offset, count))
            MapWindow(offset);
        return Holds(offset, count) ? bytes_.substr(static_cast<size_t>(offset - start_), count) : "";
    }

private:
    bool Holds(uint64_t offset, uint32_t count) const {
        return offset >= start_ && offset - start_ + count <= bytes_.size();
    }
    void MapWindow(uint64_t offset);

    std::shared_ptr<void> file_;
    std::shared_ptr<void> mapping_;
    std::shared_ptr<const void> view_;
    uint64_t size_ = 0;
    uint64_t start_ = 0;  // Of `bytes_`, in the file.
    std::string_view bytes_;
};
