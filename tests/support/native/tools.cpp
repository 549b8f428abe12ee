#include "support/native/tools.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

std::string RunTool(const std::string& command, const std::string& input) {
    const temp_folder_t folder;
    const int status = std::system(("(" + command + ") <" + ShellQuoted(folder.Write("input", input)) + " >" +
                                    ShellQuoted(folder.Path("output")) + " 2>&1")
                                       .c_str());
    std::string output = ReadTestFile(folder.Path("output"));
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? "'\\''" : std::string(1, c);
    return quoted + "'";
}
