// The last rendering of the map, from which the view is painted. RedrawMap (core/host.h) fills it. Main thread only.
#pragma once

#include <optional>

#include "core/types/win/canvas.h"

// Nothing before the first redraw.
inline std::optional<canvas_t> g_BackBuffer;
