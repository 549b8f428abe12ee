// The samples of tests/data, and folders for the files that a test makes.
#pragma once

#include <string>
#include <string_view>

#include "core/output.h"

// SamplePath("map/town.mp").
std::string SamplePath(std::string_view name);
// The test fails when the file cannot be opened.
std::string ReadTestFile(const std::string& path);

// A fresh folder, removed with all that it holds.
class temp_folder_t {
public:
    temp_folder_t();
    temp_folder_t(const temp_folder_t&) = delete;
    ~temp_folder_t();

    std::string Path(std::string_view name = "") const;
    // Returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

// A disk that is full after so many bytes.
class CLimitedOutput : public CMemoryOutput {
public:
    explicit CLimitedOutput(size_t limit) : limit_(limit) {}
    bool Write(std::string_view bytes) override {
        return Bytes().size() + bytes.size() <= limit_ && CMemoryOutput::Write(bytes);
    }

private:
    size_t limit_;
};
