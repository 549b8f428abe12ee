// Reading and setting one attribute of all the live map objects that are selected whole. Each change is one step; the
// caller redraws.
#pragma once

#include <set>

#include "core/rgn.h"

// What the objects have in common; empty or null when they differ. Objects that lack a street, a city or a zip code do
// not count for it.
fstring SelectionLabel();
fstring SelectionComment();
fstring SelectionStreet();
city_t* SelectionCity();
zip_t* SelectionZip();
// The highest.
int SelectionEndLevel();

void SetSelectionLabel(const fstring& label);
void SetSelectionComment(const fstring& comment);
// Only indexed points have a street.
void SetSelectionStreet(const fstring& street);
void SetSelectionCity(city_t* city);
void SetSelectionZip(zip_t* zip);
void SetSelectionEndLevel(int level);

// Makes map objects of the selected waypoints, tracks and routes, and adds them to the selection.
void ConvertSelectedGpsItems(const std::set<int>& levels, rgn_kind_t kind);
