// The commands that ask how to slice the map, or to convert its labels, and then do so.
#pragma once

#include <windows.h>

void SliceMapWithDialog(HWND parent);
void ConvertLabels(HWND parent);
