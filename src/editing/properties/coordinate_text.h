// Coordinates edited as text. The display formats are coarser than the map's own values, so whatever the user has
// left as it was shown keeps its exact value.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/rgn.h"

// One position on each line.
std::string FormatCoordinateList(std::span<const point_t> points);
// Pairs of latitude and longitude, with any blanks between them. Nothing when a pair does not parse or is no position
// on the earth; `error`, when given, then receives the message for the user.
std::optional<std::vector<point_t>> ParseCoordinatePairs(std::string_view text, std::string* error = nullptr);

// Each of these performs an action, and the caller redraws.

// Positions that were in the list before keep their points and routing nodes; new ones are snapped to the grid.
bool SetTypedElementPoints(rgn_t& object, int element, std::span<const point_t> typed);
// These two answer false, and do nothing, when the point would stay where it is.
bool MoveOriginToTyped(rgn_t& object, int index, point_t typed);
bool MoveVertexToTyped(rgn_t& object, int element, int index, point_t typed);
