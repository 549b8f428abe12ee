#include <gtest/gtest.h>

#include "core/output.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
#include "platform/memory.h"
#include "platform/settings.h"
#include "platform/win/registry.h"
#include "support/test_files.h"
#include "support/win/dialog_user.h"

TEST(Settings, ReadAsTheirDefaultWhenMissingOrOfAnotherType) {
    OpenSettingsKey();
    WriteSettingInt("TestNumber", -7);
    WriteSettingString("TestText", "Дом");
    EXPECT_EQ(ReadSettingInt("TestNumber", 1), -7);
    EXPECT_EQ(ReadSettingString("TestText", "default"), "Дом");
    EXPECT_EQ(ReadSettingInt("TestText", 1), 1);
    EXPECT_EQ(ReadSettingString("TestNumber", "default"), "default");
    EXPECT_EQ(ReadSettingInt("TestMissing", 1), 1);
}

TEST(Settings, ReadATextLongerThanItsBufferAsTheDefault) {
    OpenSettingsKey();
    const struct {
        size_t length, buffer_size;
        bool fits;
    } cases[] = {{259, kSettingTextSize, true}, {260, kSettingTextSize, false}, {31, 32, true}, {32, 32, false}};
    for (const auto& [length, buffer_size, fits] : cases) {
        const std::string text(length, 'x');
        WriteSettingString("TestText", text);
        EXPECT_EQ(ReadSettingString("TestText", "default", buffer_size), fits ? text : "default") << length;
    }
}

// A 32-bit program runs out of address space long before a machine of today runs out of memory.
TEST(Memory, TheFreeMemoryFitsInTheAddressSpace) {
    MEMORYSTATUSEX status{.dwLength = sizeof status};
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_LE(FreeMemory(), status.ullAvailVirtual);
    EXPECT_GT(FreeMemory(), 0u);
}

TEST(Registry, ReadsAStringThatWasStoredWithoutItsNul) {
    const reg_key_t key = CreateRegistryKey(HKEY_CURRENT_USER, "Software\\KelvardinTest");
    RegSetValueExW(key, L"Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abcdef"), 3 * sizeof(wchar_t));
    EXPECT_EQ(ReadRegistryString(key, "Text"), "abc");
}

TEST(CodePages, RecodeBothWays) {
    EXPECT_EQ(Recode("Дом", 1251, kUtf8CodePage), "\xD0\x94\xD0\xBE\xD0\xBC");
    EXPECT_EQ(Recode("\x84\xAE\xAC", 866, 1251), "Дом");
    EXPECT_EQ(FromUtf16(u"\u4E2D", 1251), "?");
    EXPECT_EQ(Recode("", 1251, 866), "");
}

// Windows' own conversion puts similar letters, e for é, in the place of those that the code page lacks.
TEST(CodePages, AnExactConversionPutsNoSimilarLetterInPlaceOfAMissingOne) {
    EXPECT_EQ(FromUtf16Exactly(u"Дом 1.mp"), "Дом 1.mp");
    EXPECT_EQ(FromUtf16Exactly(u"\u00E9", kUtf8CodePage), "\xC3\xA9");
    const std::u16string_view lacking[] = {u"caf\u00E9.mp", u"\u00C6", u"\uFB01le", u"\u4E2D", u"\U0001F5FA"};
    for (const std::u16string_view text : lacking)
        EXPECT_EQ(FromUtf16Exactly(text), std::nullopt) << FromUtf16(text);
    EXPECT_EQ(FromUtf16Marked(u"caf\u00E9 \u0414\u00C6\uFB01.mp"), "caf? Д??.mp");
}

TEST(Files, AFullPathHasNoLongPathPrefixAndNoSimilarLetters) {
    const temp_folder_t folder;
    const struct {
        std::string path, full;
    } cases[] = {
        {"\\\\?\\" + folder.Path("a.mp"), folder.Path("a.mp")},
        {"\\\\?\\UNC\\server\\share\\a.mp", "\\\\server\\share\\a.mp"},
        {"\\\\.\\COM3", "\\\\.\\COM3"},
    };
    for (const auto& [path, full] : cases)
        EXPECT_EQ(FullPath(path), full) << path;

    // A relative name in a current folder of such letters: '?' names no file.
    const std::u16string current = ToUtf16(folder.Path()) + u"Z\u00FCrich";
    ASSERT_TRUE(CreateDirectoryW(reinterpret_cast<const wchar_t*>(current.c_str()), nullptr));
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(current.c_str()));
    EXPECT_EQ(FullPath("a.mp"), folder.Path("Z?rich\\a.mp"));
    std::string message;
    WhenBoxShowsKeepItsText(message);
    EXPECT_EQ(FullPathWithinLimit("a.mp"), std::nullopt);
    EXPECT_NE(message.find(folder.Path("Z?rich\\a.mp")), std::string::npos) << message;
    SetCurrentDirectoryW(before);
}

TEST(Files, AProtectedOrBusyFileIsNotReplaced) {
    const temp_folder_t folder;
    const std::string path = folder.Write("карта.mp", "old");
    {
        const handle_holder_t other_program(
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(CAtomicFile(path).IsOpen());
    }
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(CAtomicFile(path).IsOpen());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadTestFile(path), "old");
    EXPECT_EQ(ListFiles(folder.Path(), "MP"), std::vector{path});
}
