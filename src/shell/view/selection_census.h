// What kinds of things are selected, which decides the context menu and its items.
#pragma once

// Counts selection items, without the deleted and removed ones.
struct selection_census_t {
    int images = 0;
    int height_maps = 0;
    int waypoints = 0;
    int gps_lines = 0;  // Tracks and routes.
    int map_objects = 0;

    // Of the map objects.
    int whole_objects = 0;
    int whole_polylines = 0;
    int whole_polygons = 0;
    int whole_indexed_points = 0;
    int polyline_elements = 0;

    int Total() const { return images + height_maps + waypoints + gps_lines + map_objects; }
};

selection_census_t TakeSelectionCensus();

// These ask for exactly one selected item.
bool IsOneWholeObjectSelected();
// An element or origin of an object that has others.
bool IsOnePieceOfManySelected();
