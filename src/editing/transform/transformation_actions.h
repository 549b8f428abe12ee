// The actions that move all map data, but not the attachments and GPS items. They redraw the map.
#pragma once

#include "editing/transform/control_pairs.h"

void PerformAffineTransformation(const affine_t& transform);
void PerformQuadraticTransformation(const quadratic_t& transform);

// Fits the transformation through g_ControlPairs and performs it, or tells the user that there is none. Refused while
// a load runs.
void ApplyTransformation(transform_mode_t mode);
