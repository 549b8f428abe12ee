// Draws a map through the view's transform, with the view's level and flags, into any device context.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "core/map.h"

class canvas_t;

struct render_target_t {
    HDC dc;
    // The canvas whose unclipped and unshifted device context that is, if any: drawing into it is much faster.
    const canvas_t* canvas = nullptr;
};

using render_progress_t = std::function<void(int percent)>;

// The background, the attachments, polygons, polylines, points and labels, in this order. g_CancelFlag leaves the
// picture as far as it got. The caller holds the map's lock. Answers how many objects it took up.
//
// With a band, a strip of `visible` from its west to its east edge, only that strip is wanted: it gets the pixels that
// the picture of the whole of `visible` has there, labels included, but only what reaches into it is drawn.
size_t RenderMap(map_t& map, render_target_t target, const rect_t& visible, const render_progress_t& report,
                 const std::optional<rect_t>& band = std::nullopt);
