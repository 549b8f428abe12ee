// Small figures that the map, the overlays and the tools share. Unless it is said otherwise they are drawn with the
// device context's pen, brush and font.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string_view>

#include "shell/view/view_transform.h"

// Holds the pixels, and all within the margin of them.
RECT RectAround(std::initializer_list<pixel_t> pixels, int margin);
// By the number of roads at the node; red warns that the points which share it lie apart.
HBRUSH RoutingNodeBrush(int ref_count, bool parted);

// Without its last pixel.
void DrawLine(HDC dc, int from_x, int from_y, int to_x, int to_y);
void DrawLine(HDC dc, pixel_t from, pixel_t to);
void DrawSquareMarker(HDC dc, int x, int y, int radius);
void DrawOctagonMarker(HDC dc, int x, int y, int radius);
void DrawCrossMarker(HDC dc, int x, int y, int radius);
void DrawSmallCross(HDC dc, int x, int y);
// With a white rim, so that it can be read on any map.
void DrawHaloText(HDC dc, int x, int y, std::string_view text, COLORREF color);
// The pixel so far to the right and ahead of someone who stands at the origin and looks along the heading.
POINT TurnedPoint(pixel_t origin, float heading, int right, int ahead);
// A compass needle whose blue half points along the heading (radians, clockwise from north) and whose red half away.
void DrawHeadingArrow(HDC dc, int x, int y, float heading, int length);
