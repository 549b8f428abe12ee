// The pens that show a road's class by their width and its speed by their colour.
#pragma once

#include <windows.h>

#include <optional>

struct map_t;
struct rgn_t;

void CreateRoadClassPens();
void DeleteRoadClassPens();

// A line is drawn with the first pen and then, if there is one, with the second.
struct line_pens_t {
    HPEN first = nullptr;
    HPEN second = nullptr;
    std::optional<COLORREF> hairline;  // The colour, when all of it is one solid line of one pixel.
};

// Whatever is no road gets a thin grey pen.
line_pens_t RoadClassPens(const map_t& map, const rgn_t& polyline);
