// A transparent sheet that records what a highlight does to the picture under it, so that the highlight of a whole map
// is drawn once and then laid over the view at any offset.
#pragma once

#include "core/types/win/canvas.h"
#include "shell/view/view_transform.h"

// Draw on it with any opaque colour, or invert it.
class highlight_layer_t : public canvas_t {
public:
    explicit highlight_layer_t(pixel_size_t size);

    // What falls outside the target is left out.
    void LayOver(const canvas_t& target, pixel_t offset) const;
};
