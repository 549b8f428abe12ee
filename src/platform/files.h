// Files and folders. Paths are in the ANSI code page, with either kind of slash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A file being written. Feature code writes through CAtomicFile (core/output.h).
class file_t {
public:
    // Not open when a file of that name exists already.
    static file_t CreateNew(const std::string& path);

    bool IsOpen() const { return handle_ != nullptr; }
    bool Write(std::string_view bytes);
    bool Seek(uint32_t position);
    // True when everything written has reached the disk.
    bool SyncAndClose();

private:
    struct closer_t {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, closer_t> handle_;
};

// A whole file, read-only in memory.
class mapped_file_t {
public:
    explicit mapped_file_t(const std::string& path);

    bool WasOpened() const { return opened_; }
    // It was opened, but its bytes could not be had.
    bool ReadFailed() const { return read_failed_; }
    // It was opened, but the address space had no room for its bytes.
    bool LackedRoom() const { return lacked_room_; }
    // In bytes, once opened, whether or not its bytes could be had.
    uint64_t Size() const { return size_; }
    // Empty when the file is, or could not be opened or mapped.
    std::string_view Bytes() const { return bytes_; }

private:
    std::shared_ptr<const void> view_;
    std::string_view bytes_;
    bool opened_ = false;
    bool read_failed_ = false;
    bool lacked_room_ = false;
    uint64_t size_ = 0;
};

bool FileExists(const std::string& path);
bool IsFileWritable(const std::string& path);
bool RemoveFile(const std::string& path);
// Replaces the target in one step.
bool MoveFileOver(const std::string& source, const std::string& target);
// True also when the folder was there already.
bool MakeFolder(const std::string& path);

// The full paths of the folder's files with that extension (given without its point), in the file system's order.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension);
std::string FullPath(const std::string& path);
// The program's own file, as the system names it, with every letter: core/program_folder.h makes it the program's.
std::u16string ExecutablePath();

// The system's code for the last failure on this thread.
unsigned LastSystemError();
