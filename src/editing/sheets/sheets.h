// The modal property sheets of the map, of an object and of a vertex. They stand over the main window, and redraw the
// map after what they change.
#pragma once

#include "core/document.h"

// Does nothing while a file is being loaded.
void ShowMapPropertiesSheet();

void ShowObjectPropertiesSheet(rgn_t& object);
// Nothing for an image or a height map.
void ShowSelectionProperties(const selection_item_t& item);

void ShowNodePropertiesSheet(rgn_t& object, int element, int index);
