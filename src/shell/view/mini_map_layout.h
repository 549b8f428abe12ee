// The arithmetic of the mini map: its picture stands for the view's whole extent.
#pragma once

#include <optional>

#include "shell/view/view_transform.h"

// In the proportions of the map, but for one that is very long and thin.
pixel_size_t MiniMapPictureSize();

struct mini_map_frame_t {
    int left, top, right, bottom;

    bool operator==(const mini_map_frame_t&) const = default;
};

// The outline of the view on the picture; nothing while the map has no extent.
std::optional<mini_map_frame_t> MiniMapFrame(pixel_size_t picture);

// The origin that brings the clicked point to the middle of the view; nothing when the whole map is in view.
std::optional<pixel_t> OriginForMiniMapClick(pixel_size_t picture, pixel_t click);
