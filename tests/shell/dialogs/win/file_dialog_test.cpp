#include "shell/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/dialogs/controls.h"
#include "support/test_files.h"
#include "support/win/dialog_user.h"

namespace {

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

}  // namespace
