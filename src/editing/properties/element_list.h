// The elements of a line or polygon, or the origins of a point, as the rows of a list, and what is done with several
// of them at once. An index names either.
#pragma once

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/rgn.h"

enum element_column_t : int {
    kElementNumber,
    kElementLevel,
    kElementPosition,
    kElementNodes,
    kElementSize,
    kElementKind,
    kElementColumnCount
};

struct element_row_t {
    int index;
    std::array<std::string, kElementColumnCount> cells;  // An origin has only the first three.
};

// The live ones.
std::vector<element_row_t> ListElements(const rgn_t& object);
// Negative when `a` comes first. Sizes go by their numbers, whatever the unit, and are equal when less than 1 apart.
int CompareElementCells(int column, std::string_view a, std::string_view b);

// Each is one step; the caller redraws.
void DeleteElements(rgn_t& object, std::span<const int> indexes);
// Never to an element's own level, nor to the map's last one.
void CopyElementsToLevels(rgn_t& object, std::span<const int> indexes, const std::set<int>& levels);

// Selects it, and shows it on its level.
void ShowElementOnMap(rgn_t& object, int index);
