#include "core/log.h"

#include <gtest/gtest.h>

#include "core/text_scan.h"

namespace {

std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (std::string_view text = GetLogText(); !text.empty();)
        lines.emplace_back(TrimRight(NextLine(text)));
    return lines;
}

}  // namespace

TEST(Log, TakesEachWarningTenTimesUntilItIsCleared) {
    for (int round = 0; round < 2; ++round) {
        ClearLog();
        for (int i = 0; i < 12; ++i) {
            LogWarning("Again %d", i);
            LogMessage("Information");
        }
        LogWarning("Another");
        EXPECT_EQ(GetLogWarningCount(), 11u);
        EXPECT_EQ(LogLines().size(), 23u);
        EXPECT_EQ(LogLines().back(), "WARNING: Another");
    }
}

TEST(Log, StopsAtTheTwoHundredthWarningButGoesOnCounting) {
    const std::vector<std::string> formats(25, "Warning %d");
    for (int i = 0; i < 250; ++i)
        LogWarning(formats[i / 10].c_str(), i + 1);
    LogWarningTotal();
    const auto lines = LogLines();
    EXPECT_EQ(std::vector(lines.begin() + 198, lines.end()),
              (std::vector<std::string>{"WARNING: Warning 199", "ERROR: Too much warnings.", "250 warning(s)."}));
}

TEST(Log, KeepsAnEmptyFirstLineAndIsEmptyWhileItHasNoCharacter) {
    LogMessage("%s", "");
    EXPECT_TRUE(IsLogEmpty());
    LogMessage("Second");
    EXPECT_FALSE(IsLogEmpty());
    EXPECT_EQ(GetLogText(), "\r\nSecond");
    ClearLog();
    LogMessage("First");
    EXPECT_EQ(GetLogText(), "First");
}

TEST(Log, NamesOffsetsSoThatTheyCanBeReadBack) {
    EXPECT_FALSE(LogHasOffsets());
    LogWarningAt(kNoSourcePos, "Nowhere");
    LogWarningAt(6699, "%s", std::string(400, 'x').c_str());
    EXPECT_TRUE(LogHasOffsets());

    const auto lines = LogLines();
    EXPECT_EQ(lines[0], "WARNING: Nowhere");
    EXPECT_EQ(ParseLogOffset(lines[0]), std::nullopt);
    EXPECT_TRUE(lines[1].starts_with("WARNING (offset 1A2Bh): x"));
    EXPECT_EQ(lines[1].size(), 255u);
    EXPECT_EQ(ParseLogOffset(lines[1]), 6699u);
}
