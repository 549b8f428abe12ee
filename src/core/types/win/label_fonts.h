// The fonts of labels. This module also answers the engine's MeasureLabelText (core/host.h).
#pragma once

#include <windows.h>

#include "core/types/type_style.h"

void CreateLabelFonts();
void DeleteLabelFonts();

HFONT LabelFont(label_font_t font);
// The angle is in degrees, from -90 to 90. Main thread only.
HFONT RotatedLabelFont(int angle);
