// The check for polygons whose rings cross themselves, or each other on one level. It changes nothing.
#pragma once

#include <optional>

#include "core/coordinates.h"

// Returns the middle of the first segment that it has logged.
std::optional<point_t> LogCrossings();
// Shows the findings in the message log and centres the view on the first.
void VerifyMap();
