// Adding a map fragment (editing/map_fragment.h) to the document.
#pragma once

#include <string_view>

// One step of the history when the fragment comes from a map with the same type set, levels and coding; else a merge,
// which cannot be undone. The user is told when the block is damaged or does not suit. The caller redraws.
void PasteMapFragment(std::string_view block);
