// Colours as Windows, the settings and the files store them: red in the low byte.
#pragma once

#include <cstdint>

using color_t = uint32_t;

constexpr color_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | green << 8 | blue << 16;
}

// From the usual notation: HexColor(0xFF8000) is orange.
constexpr color_t HexColor(uint32_t rrggbb) {
    return Rgb(rrggbb >> 16 & 0xFF, rrggbb >> 8 & 0xFF, rrggbb & 0xFF);
}
