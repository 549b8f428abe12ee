// What the colours and line types of a drawing look like, for the wizard's lists and its preview.
#pragma once

#include "core/color.h"
#include "import/dxf/dxf_blocks.h"

// Black on paper and white on a screen; the palette gives it as black.
constexpr int kDxfColorForeground = 7;
constexpr int kDxfColorWhite = 255;

// Black for what is no index into the palette.
color_t DxfPaletteColor(int index);

uint32_t LongestPattern(std::span<const dxf_import_item_t> items);

// From and to, in pixels from the left.
using dxf_dash_t = std::pair<int, int>;
// At the scale at which the longest pattern of the drawing fits three times into the width.
std::vector<dxf_dash_t> LayOutDashes(const dxf_ltype_t& type, uint32_t longest_pattern, int width);
