// The actions on the map as a whole: joining another map, the header, the levels and the kept sections.
#pragma once

#include "core/map.h"

// Whether the other map may join the document: the type sets are the same, or one map has none.
bool IsCompatibleTypeSet(const map_t& other);
// Moves all of the other map into the document. This cannot be undone: false when the user would rather keep the
// history.
bool AddMap(map_t& other);

bool ChangeMapHeader(const map_header_t& header);

// Objects keep their level numbers.
void ChangeLevel(int index, map_level_t level, int32_t zoom);
// The new level comes before the one at `index`. A map without levels gets its first two.
void InsertLevel(int index);
// What lies on the level is deleted with it.
void RemoveLevel(int index);

// The target is one of the document's own texts.
void SetExtraSection(fstring& target, fstring text);
