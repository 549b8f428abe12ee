// The Open, Add, Import and Save-as dialogs, and the Import and Export menus.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A save dialog with several types, in which the extension of the typed name follows the chosen type.
struct save_dialog_t {
    std::string filter;
    std::vector<std::string> extensions;  // One for each type.
    size_t type = 0;
    std::string path;

    // Updates the type and the path; false when the user cancels.
    bool Run(HWND owner);
};

// Open (`replace`) or Add. False when no load has started.
bool OpenMapFilesDialog(bool replace);
// True when the map has been saved.
bool SaveMapAsDialog();

void AppendImportMenuItems(HMENU menu);
void BuildExportMenu(HMENU menu);
// The commands of those menus, counted from the first.
void ImportFilesDialog(int index);
void ExportMap(int index);
