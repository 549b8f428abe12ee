// The About box: the version and the trademark notes.
#pragma once

#include <windows.h>

constexpr char kProductVersion[] = "1.0.30.3 qv";

void ShowAboutDialog(HWND parent);
