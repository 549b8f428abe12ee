// The edit box in which a label is changed in its place on the map view.
#pragma once

#include <windows.h>

// Once, when the view is made.
bool CreateLabelEditWindow(HWND view);
// Opens it on the one selected object.
void StartLabelEdit();
// Closes it. The text is dropped when the object that it was opened on is no longer the selected one.
void CommitLabelEdit(bool apply);
// While it is, keys are not shortcuts.
bool IsLabelEditOpen();
