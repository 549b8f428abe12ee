// The property sheet of a scan. It only informs.
#pragma once

#include "core/document.h"

// Nothing unless the item is a scan.
void ShowImagePropertiesSheet(selection_item_t item);

// Makes the scan or height map the whole selection, and fits the view to it.
void SelectAndShowAttachment(const selection_item_t& item);
