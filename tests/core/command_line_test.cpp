#include "core/command_line.h"

#include <gtest/gtest.h>

#include "platform/code_pages.h"

TEST(SplitCommandLine, FindsSwitchesAndNames) {
    const struct {
        const char* text;
        command_line_t expected;
    } cases[] = {
        {"   ", {}},
        {"a.mp  \"Мои карты\\b c.mp\"d.mp ", {.files = {"a.mp", "Мои карты\\b c.mp", "d.mp"}}},
        {"\"no closing quote.mp", {.files = {"no closing quote.mp"}}},
        {"a.mp /register -EMBEDDINGx b.mp", {.embedding = true}},
        {"/REGISTERa.mp", {.register_only = true, .files = {"a.mp"}}},
        {"/uninstall/register", {.register_only = true, .uninstall = true}},
        {"\"/register\" a/uninstall", {.files = {"/register", "a/uninstall"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(SplitCommandLine(text) == expected) << text;
}

// A name with a letter that the code page lacks names no file: a similar letter would name another.
TEST(SplitCommandLine, SetsApartTheNamesThatTheCodePageCannotHold) {
    const struct {
        std::u16string_view text;
        command_line_t expected;
    } cases[] = {
        {u"a.mp \"Мои карты\\b.mp\"", {.files = {FromUtf16(u"a.mp"), FromUtf16(u"Мои карты\\b.mp")}}},
        {u"café.mp b.mp \"C:\\Zürich\\c.mp\"", {.files = {"b.mp"}, .unusable_files = {"caf?.mp", "C:\\Z?rich\\c.mp"}}},
        // Without such letters a '?' is the user's own, and the open says that it found no such file.
        {u"a?.mp", {.files = {"a?.mp"}}},
        {u"-Embedding café.mp", {.embedding = true}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_TRUE(SplitCommandLine(text) == expected) << FromUtf16Marked(text);
}
