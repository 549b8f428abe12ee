// Which labels are drawn, so that a dense map stays readable.
#pragma once

#include <vector>

#include "shell/view/view_transform.h"

// The object has a label, and is a point or larger on the screen than its label.
inline bool HasRoomForLabel(const rgn_t& object) {
    constexpr float kCellPx = 8;
    if (object.label.IsEmpty())
        return false;
    const float label_px = object.label_width * kCellPx;
    return object.label_width == 0 || object.extent == 0 ||
           g_PixelsPerDegree.y * g_PixelsPerDegree.y * object.extent > label_px * label_px;
}

// Leaves about as many as a picture of this size has room for. An object's identity decides, so scrolling keeps the
// same labels.
inline void ThinLabels(std::vector<const rgn_t*>& labelled, pixel_size_t picture) {
    constexpr int kPixelsPerLabel = 2000;
    const int64_t room = int64_t{picture.width} * picture.height / kPixelsPerLabel;
    if (room <= 0)
        return labelled.clear();
    const auto stride = static_cast<uint32_t>(labelled.size() / room + 1);
    std::erase_if(labelled, [stride](const rgn_t* object) { return object->identity % stride != 0; });
}
