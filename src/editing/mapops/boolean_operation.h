// Union, intersection, difference and mutual clipping of the selected polygons.
#pragma once

#include "geometry/clipper.h"

// At least two objects are selected whole, and all of those are polygons.
bool CanApplyBooleanOperation();
// Combines the first selected polygon with each of the others in turn. A new polygon takes their place; only the
// clippers of a difference stay, while g_OptionKeepClippersOnBoolOp is on. The caller redraws.
void ApplyBooleanOperation(bool_op_t op);
