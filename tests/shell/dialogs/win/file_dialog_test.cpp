#include "shell/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

#include "core/host.h"
#include "core/typed_file_names.h"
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
std::string Confirm(HWND dialog, const std::string& typed) {
    control_t(FileNameBox(dialog)).SetText(typed);
    std::string box_text;
    WhenDialogShows([&](HWND box) {
        box_text = BoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    return box_text;
}

TEST(FileDialog, RefusesANameThatMakesAPathTooLongAndStaysUp) {
    const temp_folder_t folder;
    // With the extension, the longest path that the system allows.
    const std::string longest = folder.Path(std::string(256 - folder.Path().size(), 'n'));
    std::string chosen(MAX_PATH, '\0');
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .lpstrFilter = "Polish format (*.mp;*.txt)\0*.mp;*.txt\0",
                          .nFilterIndex = 1,
                          .lpstrFile = chosen.data(),
                          .nMaxFile = MAX_PATH,
                          .lpstrDefExt = "mp"};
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
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .lpstrFilter = "Polish format (*.mp;*.txt)\0*.mp;*.txt\0",
                          .nFilterIndex = 1,
                          .lpstrFile = chosen.data(),
                          .nMaxFile = static_cast<DWORD>(chosen.size()),
                          .lpstrInitialDir = folder.c_str(),
                          .Flags = flags,
                          .lpstrDefExt = "mp"};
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
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .lpstrFilter = "Polish format (*.mp;*.txt)\0*.mp;*.txt\0",
                          .nFilterIndex = 1,
                          .lpstrFile = chosen.data(),
                          .nMaxFile = MAX_PATH,
                          .lpstrInitialDir = start.c_str(),
                          .lpstrDefExt = "mp"};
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

}  // namespace
