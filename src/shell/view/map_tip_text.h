// What the tip says about the things under the mouse; g_MapTipFlags chooses the details.
#pragma once

#include <string>

#include "core/document.h"

// Empty for an object without a type.
std::string BuildMapTipText(const rgn_t& object);
// One line for each thing that was hit, with " *" after those that are selected.
std::string DescribeHits(const selection_t& hits);
