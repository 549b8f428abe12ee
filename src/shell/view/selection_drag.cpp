#include "shell/view/selection_drag.h"

#include "core/types/type_set.h"
#include "shell/view/detail_levels.h"

point_t DragOffsetInDegrees(pixel_t mouse_offset) {
    const std::lock_guard lock(g_MapLock);
    point_t offset{mouse_offset.x / g_PixelsPerDegree.x, -mouse_offset.y / g_PixelsPerDegree.y};
    if (const int level = GetEffectiveLevel(g_ViewScale); level >= 0 && level < std::ssize(g_Map.levels))
        g_Map.type_set->RoundPoint(g_Map.levels, level, offset);
    return offset;
}

pixel_t DragOffsetInPixels(pixel_t mouse_offset) {
    const point_t offset = DragOffsetInDegrees(mouse_offset);
    return {FloorToPixel(offset.x * g_PixelsPerDegree.x + 0.5f), -FloorToPixel(offset.y * g_PixelsPerDegree.y + 0.5f)};
}
