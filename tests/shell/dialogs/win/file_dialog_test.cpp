#include "shell/dialogs/file_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/controls.h"
#include "support/test_files.h"
#include "support/win/dialog_user.h"

namespace {

constexpr size_t kMultiSelectionSize = 4096;

BOOL CALLBACK AppendText(HWND child, LPARAM texts) {
    reinterpret_cast<std::string*>(texts)->append(control_t(child).Text()).append("\n");
    return TRUE;
}

// The texts of a message box.
std::string BoxText(HWND box) {
    std::string text;
    EnumChildWindows(box, AppendText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Confirms the name typed into the dialog, and answers a box that comes; returns the box's texts.
std::string Confirm(HWND dialog, const std::u16string& typed) {
    control_t(FileNameBox(dialog)).SetSystemText(typed);
    std::string box_text;
    WhenDialogShows([&](HWND box) {
        box_text = BoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return box_text;
}

std::string Confirm(HWND dialog, const std::string& typed) {
    return Confirm(dialog, ToUtf16(typed));
}

// A request for a map file in the folder, or in the current one, with the room that `chosen` has.
OPENFILENAMEA MapRequest(std::string& chosen, const std::string& folder, DWORD flags = 0) {
    return {.lStructSize = sizeof(OPENFILENAMEA),
            .lpstrFilter = "Polish format (*.mp;*.txt)\0*.mp;*.txt\0",
            .nFilterIndex = 1,
            .lpstrFile = chosen.data(),
            .nMaxFile = static_cast<DWORD>(chosen.size()),
            .lpstrInitialDir = folder.empty() ? nullptr : folder.c_str(),
            .Flags = flags,
            .lpstrDefExt = "mp"};
}

TEST(FileDialog, RefusesANameThatMakesAPathTooLongAndStaysUp) {
    const temp_folder_t folder;
    // With the extension, the longest path that the system allows.
    const std::string longest = folder.Path(std::string(256 - folder.Path().size(), 'n'));
    std::string chosen(MAX_PATH, '\0');
    OPENFILENAMEA request = MapRequest(chosen, {});
    WhenDialogShows([&](HWND dialog) {
        // The whole path, a name in the folder, and a name that the type's extension makes too long.
        for (const std::string& typed :
             {folder.Path(std::string(1000, 'n') + ".mp"), std::string(400, 'n') + ".mp", longest + 'n'}) {
            EXPECT_NE(Confirm(dialog, typed).find("The file name is too long"), std::string::npos) << typed.size();
            EXPECT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(control_t(FileNameBox(dialog)).Text(), typed);
        }
        control_t(FileNameBox(dialog)).SetText(longest);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(RunFileDialog(GetSaveFileNameA, request));
    EXPECT_EQ(chosen.c_str(), longest + ".mp");
}

// Runs the dialog in the folder with the name typed and confirmed; the chosen path, or nothing after Cancel.
std::optional<std::string> Choose(decltype(&GetOpenFileNameA) show, DWORD flags, const std::string& folder,
                                  const std::string& typed) {
    std::string chosen(kMultiSelectionSize, '\0');
    OPENFILENAMEA request = MapRequest(chosen, folder, flags);
    WhenDialogShows([&](HWND dialog) {
        control_t(FileNameBox(dialog)).SetText(typed);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    if (!RunFileDialog(show, request))
        return std::nullopt;
    // A multiple selection is its folder and its names, each ended by a NUL.
    std::ranges::replace(chosen, '\0', '|');
    return chosen.substr(0, chosen.find("||"));
}

TEST(FileDialog, TakesADriveRelativeNameFromTheFolderOfItsDrive) {
    const temp_folder_t folder;
    folder.Write("a.mp", "");
    folder.Write("b.mp", "");
    // The dialog makes its folder the current one.
    const std::string drive = folder.Path().substr(0, 2);
    const std::string lower_drive = {static_cast<char>(std::tolower(drive[0])), ':'};
    for (const std::string& typed : {drive + "c.mp", drive + "c", lower_drive + "c.mp"}) {
        EXPECT_EQ(Choose(GetSaveFileNameA, OFN_OVERWRITEPROMPT, folder.Path(), typed), folder.Path("c.mp")) << typed;
    }
    const DWORD open = OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    EXPECT_EQ(Choose(GetOpenFileNameA, open, folder.Path(), drive + "a.mp"), folder.Path("a.mp"));
    EXPECT_EQ(Choose(GetOpenFileNameA, open, folder.Path(), "\"a.mp\" \"b.mp\""),
              folder.Path().substr(0, folder.Path().size() - 1) + "|a.mp|b.mp");
}

TEST(FileDialog, RefusesADriveRelativeNameThatMakesAPathTooLong) {
    const temp_folder_t folder;
    const std::string typed = folder.Path().substr(0, 2) + std::string(250, 'n');
    std::string chosen(MAX_PATH, '\0');
    const std::string start = folder.Path();
    OPENFILENAMEA request = MapRequest(chosen, start);
    WhenDialogShows([&](HWND dialog) {
        EXPECT_NE(Confirm(dialog, typed).find(std::to_string(folder.Path().size() + 253)), std::string::npos);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(control_t(FileNameBox(dialog)).Text(), typed);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(RunFileDialog(GetSaveFileNameA, request));
}

TEST(FileDialog, AnExportProposesTheDocumentsNameWithItsExtensionOnlyWithinTheLimit) {
    const temp_folder_t folder;
    // The longest document name whose GPX file fits, and a longer one.
    const std::string longest = std::string(kMaxPathLength - folder.Path().size() - std::strlen(".gpx"), 'n');
    for (const std::string& stem : {longest, longest + 'n'}) {
        std::string proposed;
        WhenDialogShows([&](HWND dialog) {
            proposed = control_t(FileNameBox(dialog)).Text();
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(ShowSaveFileDialog("gpx", "GPX (*.gpx)\0*.gpx\0", folder.Path(stem + ".mp")));
        EXPECT_EQ(proposed, stem == longest ? stem + ".gpx" : "") << stem.size();
    }
}

// Both are written, as the system names them.
void WriteTwins(const temp_folder_t& folder, const std::u16string& name, const std::string& twin) {
    folder.Write(twin, "the twin");
    const std::u16string path = ToUtf16(folder.Path()) + name;
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// The dialog would hand back cafe.mp, a file that the user did not choose.
TEST(FileDialog, RefusesANameWithALetterThatTheCodePageLacksAndStaysUp) {
    const temp_folder_t folder;
    WriteTwins(folder, u"café.mp", "cafe.mp");
    const std::u16string subfolder = ToUtf16(folder.Path()) + u"Zürich";
    ASSERT_TRUE(CreateDirectoryW(reinterpret_cast<const wchar_t*>(subfolder.c_str()), nullptr));
    const std::string refused = "The name cannot be used: the system's code page lacks some of its letters";
    for (const DWORD flags : {DWORD{OFN_OVERWRITEPROMPT}, DWORD{OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT}}) {
        std::string chosen(kMultiSelectionSize, '\0');
        const std::string start = folder.Path();
        OPENFILENAMEA request = MapRequest(chosen, start, flags);
        WhenDialogShows([&](HWND dialog) {
            const control_t box(FileNameBox(dialog));
            const std::u16string typed[] = {u"café.mp", u"café", ToUtf16(folder.Path()) + u"café.mp",
                                            u"\"cafe.mp\" \"café.mp\""};
            for (const std::u16string& name : typed) {
                EXPECT_NE(Confirm(dialog, name).find(refused), std::string::npos) << FromUtf16Marked(name);
                EXPECT_TRUE(IsWindowVisible(dialog));
                EXPECT_EQ(box.SystemText(), name);
            }
            // A folder of such a name opens; a name in it is refused for the folder's letters.
            box.SetSystemText(u"Zürich");
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_NE(Confirm(dialog, u"a.mp").find("Z?rich\\a.mp"), std::string::npos);
            box.SetText(folder.Path("cafe.mp"));
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            // The overwrite prompt.
            if (flags & OFN_OVERWRITEPROMPT)
                WhenDialogShows([](HWND box) { PostMessageA(box, WM_COMMAND, IDYES, 0); });
        });
        EXPECT_TRUE(RunFileDialog(flags & OFN_OVERWRITEPROMPT ? GetSaveFileNameA : GetOpenFileNameA, request));
        EXPECT_EQ(chosen.c_str(), folder.Path("cafe.mp"));
    }
}

TEST(FileDialog, DropsTheBlanksAtTheEndOfANameAndRefusesAStrayQuote) {
    const temp_folder_t folder;
    for (const std::string typed : {"td24.mp   ", "td24   "})
        EXPECT_EQ(Choose(GetSaveFileNameA, OFN_OVERWRITEPROMPT, folder.Path(), typed), folder.Path("td24.mp")) << typed;
    folder.Write("a.mp", "");
    folder.Write("b.mp", "");
    EXPECT_EQ(Choose(GetOpenFileNameA, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, folder.Path(), "\"a.mp \" \"b.mp  \""),
              folder.Path().substr(0, folder.Path().size() - 1) + "|a.mp|b.mp");

    std::string chosen(MAX_PATH, '\0');
    const std::string start = folder.Path();
    OPENFILENAMEA request = MapRequest(chosen, start, OFN_OVERWRITEPROMPT);
    WhenDialogShows([&](HWND dialog) {
        for (const std::string_view typed : {"w\"31.mp", "\"31.mp", "\"a.mp\" 31.mp"}) {
            const std::string refused =
                "The file name '" + std::string(typed) + "' is not valid: a file name cannot hold a double quote.";
            EXPECT_NE(Confirm(dialog, std::string(typed)).find(refused), std::string::npos) << typed;
            EXPECT_TRUE(IsWindowVisible(dialog));
        }
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(RunFileDialog(GetSaveFileNameA, request));
    EXPECT_FALSE(FileExists(folder.Path("31.mp")));
}

BOOL CALLBACK FindTree(HWND child, LPARAM tree) {
    char window_class[32] = {};
    GetClassNameA(child, window_class, sizeof window_class);
    if (std::string_view(window_class) != WC_TREEVIEWA)
        return TRUE;
    *reinterpret_cast<HWND*>(tree) = child;
    return FALSE;
}

// The name of the folder that the folder dialog's tree has selected.
std::u16string SelectedFolder(HWND dialog) {
    HWND tree = nullptr;
    EnumChildWindows(dialog, FindTree, reinterpret_cast<LPARAM>(&tree));
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[MAX_PATH] = {};
    TVITEMW request{.mask = TVIF_TEXT, .hItem = item, .pszText = text, .cchTextMax = MAX_PATH};
    if (!item || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request)))
        return {};
    return reinterpret_cast<const char16_t*>(text);
}

}  // namespace

TEST(FolderDialog, RefusesAFolderWithALetterThatTheCodePageLacks) {
    // Wine's folder dialog cannot select a subfolder until some work that the first such dialog of a process sets off
    // is done, which on a busy machine outlasts the next dialog too: one that does not take the folder that it is told
    // is cancelled, and another shown.
    constexpr int kMostDialogs = 20;
    const temp_folder_t folder;
    const std::u16string names[] = {u"Bern", u"Zürich"};
    for (const std::u16string& name : names)
        ASSERT_TRUE(
            CreateDirectoryW(reinterpret_cast<const wchar_t*>((ToUtf16(folder.Path()) + name).c_str()), nullptr));
    for (const std::u16string& name : names) {
        const std::u16string path = ToUtf16(folder.Path()) + name;
        std::string message;
        std::optional<std::string> chosen;
        bool taken = false;
        int shown = 0;
        for (; shown < kMostDialogs && !taken; ++shown) {
            WhenDialogShows([&](HWND dialog) {
                SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
                taken = SelectedFolder(dialog) == name;
                if (taken && name != names[0])
                    WhenBoxShowsKeepItsText(message);
                PostMessageA(dialog, WM_COMMAND, taken ? IDOK : IDCANCEL, 0);
            });
            chosen = ShowBrowseFolderDialog(nullptr, "Maps", folder.Path());
        }
        ASSERT_TRUE(taken) << kMostDialogs << " dialogs in turn did not select the folder";
        if (name == names[0]) {
            EXPECT_EQ(chosen, folder.Path("Bern"));
        } else {
            EXPECT_EQ(chosen, std::nullopt);
            EXPECT_NE(message.find(folder.Path("Z?rich")), std::string::npos) << message;
        }
    }
}
