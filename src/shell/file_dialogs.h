// The Open, Add, Import and Save-as dialogs, and the Import and Export menus.
#pragma once

#include <windows.h>

// Open (`replace`) or Add. False when no load has started.
bool OpenMapFilesDialog(bool replace);
// True when the map has been saved.
bool SaveMapAsDialog();

void AppendImportMenuItems(HMENU menu);
void BuildExportMenu(HMENU menu);
// The commands of those menus, counted from the first.
void ImportFilesDialog(int index);
void ExportMap(int index);
