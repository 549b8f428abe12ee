// Windows' own dialogs. Message boxes and the save dialog are declared in core/host.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/color.h"

// Both give nothing when the user cancels.
std::optional<color_t> ShowChooseColorDialog(HWND owner, color_t color);
std::optional<std::string> ShowBrowseFolderDialog(HWND owner, const char* title, const std::string& start_folder);
