// The levels of the map as its property sheet names and changes them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/map.h"

constexpr int kMinLevelBits = 10;
constexpr int kMaxLevelZoom = 8;

// The scales at which a receiver, and the desktop viewer, show a level; "(INVALID)" for a value without a meaning.
const char* ScaleName(int bits);
const char* ZoomName(int zoom);

// The level's name, bits, grid, scale and zoom.
std::array<std::string, 5> LevelCells(const map_t& map, int index);

int MaxLevelBits(const map_t& map);
// The level's range must end above the next level.
int MinRangeBits(const map_t& map, int index);

bool CanInsertLevel(const map_t& map);
// Two levels must remain, and the last one always does.
bool CanRemoveLevel(const map_t& map, int index);

// What a level becomes with the chosen bits and range. A range that the user could not choose follows the bits if it
// did so before.
map_level_t ChosenLevel(map_level_t old, int bits, std::optional<int> range, bool range_enabled);
