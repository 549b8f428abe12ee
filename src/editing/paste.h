// Adding a map fragment (editing/map_fragment.h) to the document.
#pragma once

#include <string_view>

#include "core/map.h"
#include "editing/map_fragment.h"

// One step of the history when the fragment comes from a map with the same type set, levels and coding; else a merge,
// which cannot be undone. The user is told when the block is damaged or does not suit. The caller redraws.
// When memory runs out, the document and its history stay as they were. A paste of roads says how many of their
// restrictions and joins to other roads the copy left behind.
void PasteMapFragment(std::string_view block);
// The same with the fragment read already; it is emptied.
void PasteMap(map_t& fragment, const left_behind_t& left_behind = {});
