#include "core/transliteration.h"

#include <gtest/gtest.h>

#include "core/log.h"

namespace {

using namespace std::literals;

TEST(Transliteration, TakesTheLongestRuleThatHasAReplacement) {
    const struct {
        std::string rules;
        std::string_view text, result;
    } cases[] = {{"sh ш\ns с", "shs", "шс"},
                 {"s с\nshch щ\nsh ш", "shcshch", "шcщ"},
                 {"", "a\0b"sv, "ab"},
                 {"ab x\nab", "ab", "ab"},
                 {"a\nab x", "acab", "cx"},
                 {"a 1\na 2", "a", "2"},
                 {" \t;\tx y \r\n;b z", ";b", "x yb"},
                 {".NAME x", ".NAME", "x"}};
    for (const auto& [rules, text, result] : cases)
        EXPECT_EQ(translit_table_t(".TRANSLITERATION\n.DATA\n" + rules).Transliterate(text), result) << rules;
    EXPECT_TRUE(IsLogEmpty());
}

TEST(Transliteration, LogsTheFaultsOfATableAndKeepsIt) {
    const translit_table_t table(".transliteration\n.langid x\n .NAME y\n.TEST aa b b\n.test a b\n.data\na b\n");
    EXPECT_EQ(table.name, "Unknown");
    EXPECT_EQ(table.Transliterate("a"), "b");
    EXPECT_EQ(GetLogWarningCount(), 3u);
    for (const char* text :
         {"Can't parse value of .LANGID", "Unknown definition.", "From: 'aa' To: 'b b' Result: 'bb'"})
        EXPECT_NE(GetLogText().find(text), std::string::npos) << text;
}

TEST(Transliteration, TheRussianTableLeavesNoCyrillicLetter) {
    const auto tables = LoadTranslitTables();
    const auto russian = std::ranges::find(tables, 1049, &translit_table_t::langid);
    ASSERT_NE(russian, tables.end());
    EXPECT_EQ(GetLogText(), "");
    EXPECT_EQ(russian->name, "Russian (Cyrillic to Latin)");
    EXPECT_EQ(russian->Transliterate("Съешь же ещё этих мягких французских булок, да выпей чаю"),
              "Syesh zhe eshchyo etikh myagkikh frantsuzskikh bulok, da vypey chayu");
    EXPECT_EQ(russian->Transliterate("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
              "ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShShchYEYuYa");
}

}  // namespace
