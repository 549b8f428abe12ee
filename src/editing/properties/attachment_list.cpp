#include "editing/properties/attachment_list.h"

#include <algorithm>

#include "core/document.h"
#include "shell/view/selection.h"
#include "shell/view/zoom.h"

namespace {

// Returns the bounds of what it has selected.
rect_t SelectAttachment(const file_ref_t& attachment) {
    const std::lock_guard lock(g_MapLock);
    rect_t bounds;
    const auto select = [&](const selection_item_t& item, const rect_t& item_bounds) {
        g_Selection.push_back(item);
        bounds.ExtendByRect(item_bounds);
    };
    g_Selection.clear();
    g_Map.ForEachLiveObject([&](rgn_t& object) {
        if (object.source_file == &attachment)
            select({.object = &object}, object.bbox);
    });
    for (image_t& image : g_Map.images) {
        if (&image == &attachment)
            select({.image = &image}, image.bounds);
    }
    for (height_map_t& heights : g_Map.height_maps) {
        if (&heights == &attachment)
            select({.height_map = &heights}, heights.bounds);
    }
    return bounds;
}

}  // namespace

std::vector<attachment_row_t> ListAttachments() {
    const std::lock_guard lock(g_MapLock);
    std::vector<attachment_row_t> rows;
    for (file_ref_t& file : g_Map.source_files) {
        if (!file.removed && file.referenced)
            rows.push_back({.file = &file, .type = "vector", .routes = 0});
    }
    g_Map.ForEachLiveObject([&](const rgn_t& object) {
        if (!object.IsGpsItem())
            return;
        if (const auto row = std::ranges::find(rows, object.source_file, &attachment_row_t::file); row != rows.end()) {
            row->tracks += object.IsTrack();
            row->waypoints += object.IsWaypoint();
            *row->routes += object.IsRoute();
        }
    });
    for (image_t& image : g_Map.images) {
        if (!image.removed && !image.no_fill)
            rows.push_back({&image, "raster"});
    }
    for (height_map_t& heights : g_Map.height_maps) {
        if (!heights.removed)
            rows.push_back({&heights, "hgt map"});
    }
    return rows;
}

void ShowAttachmentOnMap(const file_ref_t& attachment) {
    const rect_t bounds = SelectAttachment(attachment);
    ShowSelectionChange();
    if (!bounds.IsEmpty())
        ZoomToRect(bounds);
}
