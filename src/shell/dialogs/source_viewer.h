// Shows the user a place in a map's source file. A file that cannot be read is reported in place of its text.
#pragma once

#include <windows.h>

#include <string>

#include "shell/dialogs/controls.h"

// Fills a multi-line edit with that piece of the file.
void ShowSourceTextAtOffset(control_t edit, const std::string& path, size_t offset, size_t length);

// A modal dialog with the text around the place. Lines count from 1.
void ShowSourceDialogAtOffset(HWND owner, const std::string& path, size_t offset);
void ShowSourceDialogAtLine(HWND owner, const std::string& path, size_t line);
