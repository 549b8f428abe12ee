// The property sheets of a scan and of a height map. They only inform.
#pragma once

#include "core/document.h"

// Nothing unless the item is of that kind.
void ShowImagePropertiesSheet(selection_item_t item);
void ShowHeightMapPropertiesSheet(selection_item_t item);

// Makes the scan or height map the whole selection, and fits the view to it.
void SelectAndShowAttachment(const selection_item_t& item);
