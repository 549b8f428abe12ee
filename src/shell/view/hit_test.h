// What lies under a point of the view. Only what is drawn can be hit, so the answers depend on the view's scale,
// level and flags.
#pragma once

#include "core/document.h"

constexpr float kHitTolerancePx = 4;

enum class hit_mode_t {
    kPieces,            // Each origin and element.
    kObjectsAndPieces,  // Each object as a whole, followed by its pieces unless it is one element.
    kElementsOfGroups,  // Only the elements of objects that have several, and no attachments.
    kOutlines,          // Each origin and element, a ring by its edges from either side, and no attachments.
};

// The topmost thing; objects win over attachments. The caller holds the map's lock.
selection_item_t HitTest(map_t& map, point_t point, const rgn_t* excluded);
// Everything near the point, topmost first. The caller holds the map's lock.
selection_t FindObjectsNear(map_t& map, point_t point, const rgn_t* excluded, hit_mode_t mode, float tolerance_px);

// Hit tests count rows from the view's bottom edge, one pixel below the row that ViewToMap counts from.
point_t HitPointOfPixel(int x, int y);
// The same for a pixel of the view and g_Map. They find nothing while a load runs.
selection_item_t HitTestView(int x, int y, const rgn_t* excluded);
selection_t HitTestViewAll(int x, int y, const rgn_t* excluded, hit_mode_t mode, float tolerance_px);
