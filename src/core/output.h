// Where a writer's bytes go: into a file that replaces its target only when it is whole, or into memory.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

class IOutput {
public:
    virtual ~IOutput() = default;
    // False when not all of the bytes were written.
    virtual bool Write(std::string_view bytes) = 0;
    virtual bool Seek(uint32_t position) = 0;
};

// The one way to write a file. The bytes go to a temporary file beside the target; unless Commit succeeds, the target
// stays as it was and the temporary file is removed.
class CAtomicFile final : public IOutput {
public:
    explicit CAtomicFile(std::string path);
    ~CAtomicFile() override;

    // False when the target cannot be written: a read-only file, a missing folder.
    bool IsOpen() const { return file_.IsOpen(); }
    bool Write(std::string_view bytes) override;
    bool Seek(uint32_t position) override;
    // Closes the file and moves it over the target. False when that or any earlier write failed.
    [[nodiscard]] bool Commit();
    // After a failed Commit: every byte was written, but the file system would not give the file its name, such as one
    // longer than it allows, and the target stays as it was.
    bool NameRefused() const { return name_refused_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string temporary_path_;  // Empty when there is nothing to remove.
    file_t file_;
    bool failed_ = false;
    bool name_refused_ = false;
};

class CMemoryOutput : public IOutput {
public:
    bool Write(std::string_view bytes) override;
    bool Seek(uint32_t position) override;
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t position_ = 0;
};
