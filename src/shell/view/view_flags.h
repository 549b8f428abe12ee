// What the view shows besides the map's objects, and what the map tips tell. Whoever changes a flag stores it.
#pragma once

// Images, height maps, waypoints, tracks and routes. Not stored: every load turns it on.
inline bool g_ShowAttachments = true;
inline bool g_ShowRuler = true;
inline bool g_ShowLabels = true;
inline bool g_ShowGrid = true;
inline bool g_TransparentPolygons = false;
inline bool g_ShowRoadClasses = true;
inline bool g_ShowRGNodes = true;

struct map_tip_flags_t {
    bool type = true;
    bool street_and_number = true;
    bool city = true;
    bool zip = true;
    bool phone = true;
    bool comment = false;
    bool length_or_area = true;
};

inline map_tip_flags_t g_MapTipFlags;

// Reads all of the above from the settings.
void LoadViewFlags();
void SaveMapTipFlags();
// Inverts one of the view's flags and stores it; the caller redraws.
void ToggleViewFlag(bool& flag);
