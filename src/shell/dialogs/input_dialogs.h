// Small modal dialogs that ask for one value. Each answers true, and changes the value, only for OK.
#pragma once

#include <windows.h>

#include "core/coordinates.h"
#include "core/fstring.h"

bool ShowInputNumberDialog(HWND owner, int& value, const char* prompt, bool is_signed);
bool ShowEditTextDialog(HWND owner, fstring& text, const char* caption, bool multi_line);
bool ShowRectBoundsDialog(HWND owner, rect_t& rect);
bool ShowVertexCoordsDialog(HWND owner, point_t& point);
