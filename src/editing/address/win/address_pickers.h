// The dialogs in which the user chooses one of the document's cities, highways or zip codes.
#pragma once

#include <windows.h>

#include "core/address_items.h"

// The item is the preset, or null, and when the answer is true the choice.
bool SelectCityDialog(HWND parent, city_t*& city);
bool SelectHighwayDialog(HWND parent, highway_t*& highway);
bool SelectZipDialog(HWND parent, zip_t*& zip);
