#include "core/command_line.h"

#include <gtest/gtest.h>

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
