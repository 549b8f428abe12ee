#include "core/typed_file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "support/test_host.h"

TEST(TypedFileNames, AreTheQuotedNamesElseTheWholeText) {
    using names_t = std::vector<std::string_view>;
    EXPECT_EQ(TypedFileNames("a b.mp"), names_t{"a b.mp"});
    EXPECT_EQ(TypedFileNames(R"("a.mp" "b c.mp")"), (names_t{"a.mp", "b c.mp"}));
    // What stands outside the quotes is passed over; an open quote runs to the end.
    EXPECT_EQ(TypedFileNames(R"(x "a.mp" y "b)"), (names_t{"a.mp", "b"}));
    EXPECT_EQ(TypedFileNames(R"("")"), names_t{""});
    EXPECT_EQ(TypedFileNames(""), names_t{});
}

TEST(TypedFileNames, MakePathsAsTheDialogJoinsThem) {
    const std::string long_name(300, 'n');
    const struct {
        std::string_view folder;
        std::string text;
        std::string_view added_extension;
        size_t length;
    } cases[] = {
        {"C:\\maps", "a.mp", "mp", 12},
        {"C:\\", "a.mp", "mp", 7},
        {"C:\\maps", "a", "mp", 12},
        {"C:\\maps", "a", "", 9},
        // A point counts only in the last part of the name, and not before a blank.
        {"C:\\maps", "a.b\\c", "mp", 16},
        {"C:\\maps", "a.b c", "mp", 16},
        {"C:\\maps", "D:\\x.mp", "mp", 7},
        {"C:\\maps", "\\x.mp", "mp", 7},
        {"C:\\maps", "..\\x.mp", "mp", 15},
        {"C:\\maps", "\"a.mp\" \"" + long_name + ".mp\"", "mp", 311},
        {"C:\\maps", "\"" + long_name + "\" \"a.mp\"", "mp", 311},
        {"C:\\maps", "", "mp", 0},
    };
    for (const auto& [folder, text, added_extension, length] : cases)
        EXPECT_EQ(LongestTypedPath(folder, text, added_extension), length) << text;
}

TEST(TypedFileNames, GetTheExtensionOfTheChosenType) {
    const char filter[] = "Polish (*.mp;*.txt)\0*.mp;*.txt\0Garmin (*.img)\0*.img\0All files\0*.*\0Any\0*\0";
    const struct {
        size_t type;
        const char* default_extension;
        std::string_view extension;
    } cases[] = {
        {0, "img", "mp"}, {1, "mp", "img"}, {2, "mp", "mp"}, {3, "img", "img"}, {4, "mp", "mp"}, {0, nullptr, ""},
    };
    for (const auto& [type, default_extension, extension] : cases)
        EXPECT_EQ(AddedExtension(filter, type, default_extension), extension) << type;
}

TEST(TypedFileNames, DriveRelativeNamesAreMadeFull) {
    // Stands for the current folders of the drives.
    const auto full_path = [](const std::string& name) { return name.substr(0, 2) + "\\work\\" + name.substr(2); };
    const struct {
        std::string_view text;
        std::string resolved;
    } cases[] = {
        {"Z:abc.mp", "Z:\\work\\abc.mp"},
        {"c:maps\\abc", "c:\\work\\maps\\abc"},
        {"Z:/abc.mp", "Z:\\work\\/abc.mp"},
        {R"("Z:a.mp" "b.mp")", R"("Z:\work\a.mp" "b.mp")"},
        {R"("a.mp" "C:b c.mp")", R"("a.mp" "C:\work\b c.mp")"},
        // What Wine's dialog takes as it is.
        {"Z:", "Z:"},
        {"Z:\\abc.mp", "Z:\\abc.mp"},
        {"abc.mp", "abc.mp"},
        {"..\\abc.mp", "..\\abc.mp"},
        {"\\abc.mp", "\\abc.mp"},
        {R"("Z:\a.mp" "b.mp")", R"("Z:\a.mp" "b.mp")"},
        {"1:abc.mp", "1:abc.mp"},
        {"", ""},
    };
    for (const auto& [text, resolved] : cases)
        EXPECT_EQ(WithDriveRelativeNamesResolved(text, full_path), resolved) << text;
}

TEST(TypedFileNames, AProposedNameWithAnotherExtensionStaysWithinTheLimit) {
    const std::string stem = "C:\\" + std::string(kMaxPathLength - 7, 'n');
    EXPECT_EQ(WithExtensionWithinLimit(stem + ".mp", "map"), stem + ".map");
    EXPECT_EQ(WithExtensionWithinLimit(stem + "n.mp", "map"), "");
    EXPECT_EQ(WithExtensionWithinLimit(stem + "n.mp", "gpx"), "");
    EXPECT_EQ(WithExtensionWithinLimit(stem + "n.map", "mp"), stem + "n.mp");
}

// Windows would give a similar letter for one that the code page lacks: "café" would name cafe, another file.
TEST(FileNameFromSystem, RefusesEveryNameWithALetterThatTheCodePageLacks) {
    EXPECT_EQ(FileNameFromSystem(u"C:\\Карты\\Ёлки 2.mp"), FromUtf16(u"C:\\Карты\\Ёлки 2.mp"));
    EXPECT_EQ(FileNameFromSystem(u""), "");
    for (const std::u16string_view name :
         {u"café.mp", u"C:\\Zürich\\town.mp", u"naïve", u"Æsir", u"ﬁle", u"\U0001F5FA.mp"})
        EXPECT_EQ(FileNameFromSystem(name), std::nullopt) << FromUtf16Marked(name);
}

TEST(FileNameFromSystem, UsableNamesKeepTheirOrderAndTheOthersAreNamedInOneBox) {
    // Out of the assertion, whose text is in the code page.
    const std::vector<std::u16string> names = {u"a.mp", u"café.mp", u"б.mp", u"ĉu.mp"};
    EXPECT_EQ(UsableFileNames(names), (std::vector{FromUtf16(u"a.mp"), FromUtf16(u"б.mp")}));
    ASSERT_EQ(g_TestHost.boxes.size(), 1u);
    EXPECT_EQ(g_TestHost.boxes[0],
              "The name cannot be used: the system's code page lacks some of its letters, shown here "
              "as '?'.\n\ncaf?.mp\n?u.mp");
    EXPECT_EQ(UsableFileNames({u"a.mp"}), std::vector{std::string("a.mp")});
    EXPECT_EQ(g_TestHost.boxes.size(), 1u);
}

TEST(TypedFileNames, LoseTheBlanksAtTheirEndAsWindowsDropsThem) {
    const struct {
        std::string_view text, trimmed;
    } cases[] = {
        {"td24.mp   ", "td24.mp"},
        {"td24   ", "td24"},
        {" a b.mp ", " a b.mp"},
        {R"("a.mp  " "b .mp")", R"("a.mp" "b .mp")"},
        {"   ", ""},
        {"..", ".."},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(WithTypedFileNamesChanged(text, WithoutTrailingBlanks), trimmed) << text;
}

TEST(TypedFileNames, AQuoteThatEnclosesNoNameIsStray) {
    for (const std::string_view text :
         {R"(w"31.mp)", R"("a.mp)", R"("a.mp" b.mp)", R"(a.mp "b.mp")", R"("a" "b)", "\""})
        EXPECT_TRUE(HasStrayQuote(text)) << text;
    for (const std::string_view text : {"a.mp", R"("a.mp")", R"( "a.mp"  "b c.mp" )", R"("")", ""})
        EXPECT_FALSE(HasStrayQuote(text)) << text;
}
