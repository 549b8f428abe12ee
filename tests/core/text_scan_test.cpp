#include "core/text_scan.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/numeric.h"

namespace {

template <typename T>
struct parse_case_t {
    std::string_view text;
    std::optional<T> value;
    std::string_view rest;
};

template <typename T>
void ExpectParses(std::optional<T> (*parse)(std::string_view&), std::initializer_list<parse_case_t<T>> cases) {
    for (const auto& [text, value, rest] : cases) {
        // No terminator follows, so the sanitizer sees a read past the end.
        const std::vector<char> bytes(text.begin(), text.end());
        std::string_view cursor(bytes.data(), bytes.size());
        EXPECT_EQ(parse(cursor), value) << text;
        EXPECT_EQ(cursor, rest) << text;
    }
}

}  // namespace

TEST(TextScan, ReadsIntegers) {
    ExpectParses<uint32_t>(ParseUInt,
                           {{"  42x", 42, "x"}, {"\t42", {}, "\t42"}, {" -1", {}, " -1"}, {"4294967297", 1, ""}});
    ExpectParses<uint32_t>(ParseHex, {{"0x1A", 0, "x1A"}, {"1a2Bg", 6699, "g"}, {" ", {}, " "}});
    ExpectParses<uint64_t>(ParseHex64, {{"123456789abcdef0", 0x123456789ABCDEF0, ""}});
}

TEST(TextScan, ReadsRealsWithASinglePrecisionWeight) {
    ExpectParses<float>(ParseFloat, {{"-", {}, "-"},
                                     {".", {}, "."},
                                     {"5.,", 5.0f, ","},
                                     {" -.5", -0.5f, ""},
                                     {"+0.1", 0.1f, ""},
                                     {"1e5", 1.0f, "e5"}});
    ExpectParses<double>(ParseDouble, {{"0.1", 0.10000000149011612, ""}, {"55.123456", 55.123456002248375, ""}});
}

// What follows a number, an exponent above all, would otherwise be dropped without a word.
TEST(TextScan, ReadsWholeNumbersOnly) {
    const std::pair<std::string_view, std::optional<float>> reals[] = {
        {" \t-5.5 \r\n", -5.5f}, {"5.5764e1", {}}, {"1e+308", {}}, {"5 5", {}}, {"", {}}, {" ", {}}};
    for (const auto& [text, value] : reals) {
        EXPECT_EQ(ParseWholeFloat(text), value) << text;
        EXPECT_EQ(ParseWholeDouble(text).has_value(), value.has_value()) << text;
    }
    EXPECT_EQ(ParseWholeUInt(" 65535\r\n"), 65535u);
    EXPECT_EQ(ParseWholeUInt("255.0"), std::nullopt);
}

TEST(TextScan, ReadsCoordinatesInEveryDisplayFormat) {
    ExpectParses<float>(ParseCoordinate, {{"\t-12.5,", -12.5f, ","},
                                          {"S12*30", -12.5f, ""},
                                          {"E37°30'36\" x", 37.51f, " x"},
                                          {"W 0*30'", -0.5f, ""},
                                          {"S12 30", -12.0f, "30"},
                                          {"N12*x", 12.0f, "x"},
                                          {"S-5", 5.0f, ""},
                                          {"s5", {}, "s5"},
                                          {"N", {}, "N"}});
}

TEST(TextScan, SplitsLinesAndMatchesKeywords) {
    std::string_view text = "[img id] \r\n\nlast";
    const std::string_view line = NextLine(text);
    EXPECT_EQ(TrimRight(line), "[img id]");
    EXPECT_TRUE(MatchKeyword(line, "[IMG ID]"));
    EXPECT_FALSE(MatchKeyword(line.substr(0, 4), "[IMG ID]"));
    EXPECT_FALSE(MatchKeyword("я", "Я"));
    EXPECT_EQ(NextLine(text), "\n");
    EXPECT_EQ(NextLine(text), "last");
    EXPECT_EQ(NextLine(text), "");
}

TEST(TextScan, TellsPlainTextFromOtherBytes) {
    const auto with_tabs = [](size_t tabs) { return std::string(tabs, '\t').append(100 - tabs, '\n'); };
    EXPECT_FALSE(LooksBinary(with_tabs(11)));
    EXPECT_TRUE(LooksBinary(with_tabs(12)));
    EXPECT_TRUE(LooksBinary(with_tabs(0) + '\0'));
    EXPECT_TRUE(LooksBinary("short"));

    EXPECT_TRUE(CheckTextEncoding("\xEF\xBB", false));
    EXPECT_FALSE(CheckTextEncoding("\xFF\xFE", true));
    EXPECT_TRUE(IsLogEmpty());
    EXPECT_FALSE(CheckTextEncoding("\xFF\xFE", false));
    EXPECT_FALSE(CheckTextEncoding("\xEF\xBB\xBF", false));
    EXPECT_EQ(GetLogText(), "ERROR: Input file is in Unicode.\r\nERROR: Input file is in UTF-8.");
}

TEST(Numeric, FloorsEveryValue) {
    const std::pair<float, int> cases[] = {{-0.5f, -1},         {-2, -2}, {0.99999f, 0}, {1e30f, INT32_MAX},
                                           {-1e30f, INT32_MIN}, {NAN, 0}};
    for (const auto& [value, floor] : cases)
        EXPECT_EQ(FloorFloatToInt(value), floor) << value;
    EXPECT_EQ(IntSqrt(UINT32_MAX), 65535u);
}
