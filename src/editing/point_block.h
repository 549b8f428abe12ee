// The coordinates of one point as they travel through the clipboard: the block's size, the longitude, the latitude.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/coordinates.h"

std::string WritePointBlock(point_t point);
// Nothing for a damaged block.
std::optional<point_t> ReadPointBlock(std::string_view block);
