#include "support/test_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class CProgressFile : public testing::EmptyTestEventListener {
public:
    explicit CProgressFile(std::FILE* file) : file_(file) {}
    ~CProgressFile() override { std::fclose(file_); }
    CProgressFile(const CProgressFile&) = delete;
    CProgressFile& operator=(const CProgressFile&) = delete;

    void OnTestStart(const testing::TestInfo& test) override { Write('+', test); }
    void OnTestEnd(const testing::TestInfo& test) override { Write('-', test); }

private:
    // Flushed at once: the runner reads the file while the test runs, and the program may never end. The file is
    // binary, so that a line ends alike on every system.
    void Write(char mark, const testing::TestInfo& test) {
        std::fprintf(file_, "%c%s.%s\n", mark, test.test_suite_name(), test.name());
        std::fflush(file_);
    }

    std::FILE* file_;
};

}  // namespace

void ReportTestProgress() {
    const char* path = std::getenv("TEST_PROGRESS_FILE");
    if (path == nullptr || *path == '\0')
        return;
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr) {
        std::fprintf(stderr, "Cannot write the progress of the tests to %s\n", path);
        std::exit(EXIT_FAILURE);
    }
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<CProgressFile>(file).release());
}
