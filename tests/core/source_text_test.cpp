#include "core/source_text.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace {

std::string Selected(const source_text_t& source) {
    EXPECT_LE(source.selection_end, source.text.size());
    return source.text.substr(source.selection_start, source.selection_end - source.selection_start);
}

TEST(SourceText, SelectsTheLineOfThePositionWhateverTheLineEnds) {
    const std::string_view file = "first\nsecond\r\n\nlast";
    EXPECT_EQ(MakeSourceText(file, 0).text, "first\r\nsecond\r\n\r\nlast");
    const std::pair<size_t, const char*> cases[] = {{0, "first\r"}, {5, "first\r"}, {6, "second\r"},     {14, "\r"},
                                                    {15, "last"},   {100, "last"},  {0xFFFFFFFF, "last"}};
    for (const auto& [offset, line] : cases)
        EXPECT_EQ(Selected(MakeSourceText(file, offset)), line) << offset;
}

TEST(SourceText, ShowsAWindowOfALongFile) {
    std::string file;
    for (int line = 0; line < 10000; ++line)
        file += Format("line %09d\r\n", line);
    const source_text_t around = MakeSourceText(file, 5000 * 16);
    EXPECT_EQ(around.text, file.substr(5000 * 16 - 32768, 65536));
    EXPECT_EQ(Selected(around), "line 000005000\r");

    EXPECT_EQ(MakeSourceText(file, 32, 20).text, "line 000000002\r\nline");
    EXPECT_EQ(MakeSourceText(file, 32, 0).text, "(No data.)");
    EXPECT_EQ(MakeSourceText("", 32).text, "(No data.)");
    EXPECT_EQ(MakeSourceText(file, file.size() - 10, 11).text, "(Can't read the file.)");
    EXPECT_EQ(MakeSourceText(file, file.size() + 1, 1).text, "(Can't read the file.)");
}

TEST(SourceText, DumpsBinaryDataInRowsAlignedToTheFile) {
    const std::string file = std::string(30, 'x') + std::string("\xABZ \0~y", 6);
    const source_text_t dump = MakeSourceText(file, 30, 5);
    EXPECT_EQ(dump.text,
              "00000010:                                            AB 5A                 .Z\r\n"
              "00000020:  20 00 7E                                          ..~             \r\n");
    EXPECT_EQ(Selected(dump), "AB");
    EXPECT_EQ(Selected(MakeSourceText(file, 34)), "7E");
}

TEST(SourceText, AMapFullOfCyrillicLabelsIsText) {
    const std::string file = "[POI]\r\nLabel=Продовольственный магазин\r\nData0=(55,37)\r\n[END]\r\n";
    EXPECT_EQ(MakeSourceText(file, 10).text, file);
}

TEST(SourceText, SaysWhyAFileShowsNothing) {
    const temp_folder_t folder;
    const char* text = "[POI]\r\nType=0x2a00\r\n[END]\r\n";
    const std::string map = folder.Write("map.mp", text);
    const struct {
        std::string path;
        std::optional<size_t> length;
        const char* text;
    } cases[] = {{map, std::nullopt, text},
                 {map, 0, "(No data.)"},
                 {folder.Path("missing.mp"), 4, "(Can't open the file.)"},
                 {folder.Path("missing.mp"), 0, "(No data.)"}};
    for (const auto& [path, length, shown] : cases)
        EXPECT_EQ(ReadSourceText(path, true, 2, length).text, shown) << path;
}

// A file of the kernel says that it is bigger than what can be read of it.
TEST(SourceText, SaysThatAFileThatOpensCouldNotBeRead) {
    const std::string path = "/sys/devices/system/cpu/online";
    if (!mapped_file_t(path).ReadFailed())
        GTEST_SKIP() << "there is no file here that opens but cannot be read whole";
    EXPECT_EQ(ReadSourceText(path, false, 0, std::nullopt).text, "(Can't read the file.)");
}

TEST(SourceText, FindsLines) {
    const std::pair<size_t, size_t> cases[] = {{0, 0}, {1, 0}, {2, 4}, {3, 7}, {4, 8}};
    for (const auto& [line, offset] : cases)
        EXPECT_EQ(FindLineOffset("ab\r\ncde\n", line), offset) << line;
    EXPECT_EQ(FindLineOffset("ab", 2), 2u);
    EXPECT_EQ(FindLineOffset("", 2), 0u);
}

}  // namespace
