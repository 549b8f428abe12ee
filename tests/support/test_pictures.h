// Stands in for what Windows does for the picture formats: the exporters' wizards, rendering, the system's decoders.
#pragma once

#include <functional>

#include "raster/export/export_choices.h"

// What the user does on the wizards' pages before pressing Finish.
inline std::function<void(image_export_choices_t&)> g_FillImageExport;
inline std::function<void(ozi_export_choices_t&)> g_FillOziExport;

// The colour that the test's rendering gives to a pixel of the frame.
inline color_pixel_t RenderedColor(int x, int y) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8), kOpaque};
}
