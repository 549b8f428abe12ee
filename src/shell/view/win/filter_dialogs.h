// The commands that ask for a filter and select by it.
#pragma once

#include <windows.h>

void SelectByType(HWND parent);
void SelectByLabel(HWND parent);
