// The pens that show a road's class by their width and its speed by their colour.
#pragma once

#include <windows.h>

struct map_t;
struct rgn_t;

void CreateRoadClassPens();
void DeleteRoadClassPens();

// A line is drawn with the first pen and then, if there is one, with the second.
struct line_pens_t {
    HPEN first = nullptr;
    HPEN second = nullptr;
};

// Whatever is no road gets a thin grey pen.
line_pens_t RoadClassPens(const map_t& map, const rgn_t& polyline);
