// Windows' open and save dialogs, explorer style, with the names typed into them checked first. Wine's dialog joins a
// typed name to its folder in a buffer of the system's path size, unchecked, and a longer path ends the program; such
// a name gets the program's own message instead, and the dialog stays up with the name in its box.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <functional>

// `show` is GetOpenFileNameA or GetSaveFileNameA, and the request brings no hook of its own. `on_type_change` learns
// the type, counted from 0, that the user has chosen. False when the user cancels.
bool RunFileDialog(decltype(&GetOpenFileNameA) show, OPENFILENAMEA& request,
                   std::function<void(HWND dialog, size_t type)> on_type_change = {});

// The box whose text the dialog takes as the file name.
HWND FileNameBox(HWND dialog);
