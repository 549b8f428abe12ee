// At a close zoom a line may run on for millions of pixels. GDI walks them all, for minutes if the pen is wide or
// dashed, so figures are cut down before they are drawn.
#pragma once

#include <windows.h>

#include <vector>

enum class figure_t { kLine, kRing };

// Replaces what lies far outside the picture by runs along a frame around it, which is too far out to be seen.
void CutFarParts(std::vector<POINT>& points, figure_t figure, const RECT& picture);
// The picture is the view.
void CutFarParts(std::vector<POINT>& points, figure_t figure);
