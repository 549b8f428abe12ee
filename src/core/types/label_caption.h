// The text that the view shows for a label, which differs from the stored one where it holds an elevation or a shield.
#pragma once

#include <string>
#include <string_view>

#include "core/map_header.h"
#include "core/types/type_style.h"

struct label_caption_t {
    std::string text;
    bool shield = false;  // A road's number, to be drawn in a box.
};

// Elevations are stored in `map_unit` and shown in the user's unit, without its name.
label_caption_t LabelCaption(std::string_view label, label_drawing_t drawing, elevation_unit_t map_unit);
