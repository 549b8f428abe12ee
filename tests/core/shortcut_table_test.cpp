#include "core/shortcut_table.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "resources/command_ids.h"

namespace {

constexpr uint8_t kKey = kShortcutVirtualKey;

std::string LayoutName(unsigned key) {
    return key == 0xFE ? "" : Format("<%X>", key);
}

std::vector<int> Commands(const shortcut_table_t& table, shortcut_mode_t mode) {
    std::vector<int> commands;
    for (const shortcut_key_t& key : table.keys[mode])
        commands.push_back(key.command);
    return commands;
}

TEST(ShortcutKeys, AreReadAndShown) {
    const struct {
        const char* text;
        shortcut_key_t key;
        const char* shown;
    } cases[] = {
        {"Z", {kKey, 'Z'}, "Z"},
        {"F", {kKey, 'F'}, "F"},
        {"'z'", {0, 'z'}, "z"},
        {"Alt+'я'", {kShortcutAlt, 0xFF}, "Alt+я"},
        {"'", {kKey, 0xDE}, "'"},
        {"alt+ CTRL+\tshift+del", {kKey | kShortcutShift | kShortcutCtrl | kShortcutAlt, 46}, "Shift+Ctrl+Alt+Del"},
        {"Shift+:", {kKey | kShortcutShift, 0xBA}, ":"},
        {"Ctrl++", {kKey | kShortcutShift | kShortcutCtrl, 0xBB}, "Ctrl++"},
        {"Shift+7", {kKey | kShortcutShift, '7'}, "&"},
        {"num 01", {kKey, 0x61}, "<61>"},
        {"Num / and more", {kKey, 0x6F}, "<6F>"},
        {"F2", {kKey, 0x71}, "<71>"},
        {"vk71", {kKey, 0x71}, "<71>"},
        {"F24 and more", {kKey, 0x87}, "<87>"},
        {"Ctrl+VkFE", {kKey | kShortcutCtrl, 0xFE}, ""},
    };
    for (const auto& [text, key, shown] : cases) {
        EXPECT_EQ(ParseShortcutKey(text), key) << text;
        EXPECT_EQ(FormatShortcutKey(key, LayoutName), shown) << text;
    }
    for (const char* text : {"z", "f2", "AB", "F0", "F25", "Vk0", "VkFF", "Num 12", "Num", "Ctrl+", "Del x", "'z' x"})
        EXPECT_FALSE(ParseShortcutKey(text)) << text;
}

TEST(ShortcutTable, TakesTheSoundLinesOfAFileAndLogsTheOthers) {
    const shortcut_table_t table = shortcut_table_t::Parse(
        ".Shortcuts\r\n; A comment\r\n.name \tМои клавиши \r\nEditCopy X\r\n\r\n.DATA\r\n"
        "edit\tCtrl+C\r\n  ActionBack Esc\r\nSelectNone Esc\r\nFileOpen\r\nEditCut Ctrl+C \r\nFileSave s\r\n"
        "EditCopyAll A\r\nEditCopy Ins");
    EXPECT_EQ(table.name, "Мои клавиши");
    EXPECT_EQ(Commands(table, kCommonMode), (std::vector{IDM_EDIT_COPY, IDM_SELECT_NONE, IDM_EDIT_COPY}));
    EXPECT_EQ(Commands(table, kActionMode), (std::vector{IDM_EDIT_COPY, IDM_ACTION_BACK, IDM_EDIT_COPY}));
    const std::map<int, std::string> texts = {
        {IDM_EDIT_COPY, "Ctrl+C"}, {IDM_SELECT_NONE, "Esc"}, {IDM_ACTION_BACK, "Esc"}};
    EXPECT_EQ(table.BuildTexts(LayoutName), texts);
    EXPECT_EQ(GetLogText(),
              "WARNING: Unknown definition.\r\n"
              "WARNING: Duplicate shortcut: Ctrl+C in Common mode\r\n"
              "WARNING: Duplicate shortcut: Ctrl+C in Action mode\r\n"
              "WARNING: Unknown shortcut definition: FileSave s\r\n"
              "WARNING: Unknown shortcut definition: EditCopyAll A");
}

TEST(ShortcutTable, BuiltInKeysGoToTheModesOfTheirCommandAndEscToBoth) {
    shortcut_table_t table;
    for (const uint16_t command : {IDM_FILE_OPEN, IDM_ACTION_ENTER, IDM_ACTION_CANCEL, IDM_FILE_PAGE_SETUP})
        table.AddBuiltIn({kKey, 'A', command});
    EXPECT_EQ(Commands(table, kCommonMode), (std::vector{IDM_FILE_OPEN, IDM_ACTION_CANCEL, IDM_FILE_PAGE_SETUP}));
    EXPECT_EQ(Commands(table, kActionMode), (std::vector{IDM_FILE_OPEN, IDM_ACTION_ENTER, IDM_ACTION_CANCEL}));
}

}  // namespace
