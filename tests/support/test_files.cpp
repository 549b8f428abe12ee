#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/program_folder.h"

std::string SamplePath(std::string_view name) {
    // The build links the samples beside the test programs.
    return ProgramFolder().value().append("test-data/").append(name);
}

std::string ReadTestFile(const std::string& path) {
    const mapped_file_t file(path);
    EXPECT_TRUE(file.WasOpened()) << path;
    return std::string(file.Bytes());
}

temp_folder_t::temp_folder_t() {
    std::random_device random;
    do {
        path_ = (std::filesystem::temp_directory_path() / ("kelvardin-" + std::to_string(random()))).string();
    } while (!std::filesystem::create_directory(path_));
}

temp_folder_t::~temp_folder_t() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string temp_folder_t::Path(std::string_view name) const {
    return (path_ + static_cast<char>(std::filesystem::path::preferred_separator)).append(name);
}

std::string temp_folder_t::Write(std::string_view name, std::string_view bytes) const {
    CAtomicFile file(Path(name));
    EXPECT_TRUE(file.Write(bytes) && file.Commit()) << name;
    return Path(name);
}
