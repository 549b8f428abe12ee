// Generalisation: dropping the points that change a shape by less than half a grid unit of its level. Points with a
// routing node always stay.
#pragma once

#include "core/rgn.h"

// Half the level's coordinate unit, in degrees.
float LevelGridUnit(size_t level);

// Returns the number of points removed. In place it is for whole-map actions, which must refresh the object; else it
// performs an action, and leaves a ring alone that would not remain one.
size_t GeneralizeElement(rgn_t& object, int index, float x_scale, bool in_place);

// One step for the object's elements on that level. The caller redraws.
void GeneralizeObject(rgn_t& object, int level);
// Redraws, and reports what was removed.
void GeneralizeAllObjects();
