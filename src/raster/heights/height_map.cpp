#include "raster/heights/height_map.h"

#include "core/document.h"
#include "raster/heights/relief.h"

std::unique_ptr<file_ref_t> height_map_t::Detach() {
    // The room for the content comes first: once it moves, nothing may fail.
    static_assert(std::is_nothrow_move_assignable_v<height_map_t>);
    auto content = std::make_unique<height_map_t>();
    *content = std::exchange(*this, height_map_t());
    return content;
}

void height_map_t::Restore(std::unique_ptr<file_ref_t> detached) {
    *this = std::move(static_cast<height_map_t&>(*detached));
}

bool height_map_t::Render(height_range_t range, float x_scale, progress_range_t progress) {
    std::vector<float> shades;
    try {
        shades.resize(grid->samples.size());
    } catch (const std::bad_alloc&) {
        LogWarning("Run out of memory on allocation %d bytes for the slope map.",
                   static_cast<int>(grid->samples.size() * sizeof(float)));
        return false;
    }
    if (!ComputeHillShading(*grid, x_scale, shades, progress.Step(0, 2)))
        return false;
    rendering.FillPyramid(ColorizeHeights(*grid, shades, range, progress.Step(1, 2)));
    rendering.bounds = bounds.Inflated(0.5f / (grid->width - 1), 0.5f / (grid->height - 1));
    rendered_range = range;
    return true;
}

void MergeHeightMapLists(std::list<height_map_t>& into, std::list<height_map_t>& from) {
    from.remove_if([](const height_map_t& heights) { return heights.removed; });
    into.splice(into.end(), from);
}

void UpdateHeightRange() {
    {
        const std::lock_guard lock(g_MapLock);
        g_Map.height_range = {};
        for (const height_map_t& heights : g_Map.height_maps) {
            if (!heights.removed)
                g_Map.height_range.Extend(heights.Range());
        }
    }
    RedrawMap();
}
