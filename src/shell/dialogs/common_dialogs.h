// Windows' own dialogs. Message boxes and the save dialog are declared in core/host.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/color.h"

// These give nothing when the user cancels.
// One existing file; the arguments are those of ShowSaveFileDialog.
std::optional<std::string> ShowOpenFileDialog(const char* default_extension, std::string_view filter,
                                              std::string path = "");
std::optional<color_t> ShowChooseColorDialog(HWND owner, color_t color);
std::optional<std::string> ShowBrowseFolderDialog(HWND owner, const char* title, const std::string& start_folder);
