// Draws the labels of the open document into the view, each in the manner that its type names.
#pragma once

#include <windows.h>

struct rgn_t;

// Changes the text colour and the background mode of the device context.
void DrawRgnLabel(HDC dc, const rgn_t& object);
