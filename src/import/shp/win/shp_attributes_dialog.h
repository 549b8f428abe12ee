// The dialog in which the user binds fields of a shape file's table to the objects' extra attributes.
#pragma once

#include <windows.h>

struct shp_import_t;

// The bindings change at once, however the dialog is closed.
void ShowExtraAttributesDialog(HWND parent, shp_import_t& import);
