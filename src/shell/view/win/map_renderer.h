// Draws a map through the view's transform, with the view's level and flags, into any device context.
#pragma once

#include <windows.h>

#include "core/map.h"

// The background, the attachments, polygons, polylines, points and labels, in this order. g_CancelFlag leaves the
// picture as far as it got. The caller holds the map's lock.
void RenderMap(map_t& map, HDC dc, const rect_t& visible, progress_range_t progress);
