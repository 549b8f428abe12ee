// The actions that change the type or the kind of objects, and the map's type set.
#pragma once

#include "core/rgn.h"

bool ChangeObjectType(rgn_t& object, uint16_t code);
// A polyline that becomes a polygon, or the reverse, is replaced by a new object. Points are not converted.
void ConvertObjectKind(rgn_t& object, uint16_t code, rgn_kind_t kind);

// The first selected object that is live map data; null without one.
const rgn_t* FirstSelectedMapObject();
// There are such objects, all selected whole and of one kind.
bool CanChangeTypeOfSelection();
// One step for all of them. Redraws the map.
void ApplyTypeToSelection(uint16_t code, rgn_kind_t kind);

// A deep change converts the code of every object, as a whole-map action; else the objects keep their type records.
void ChangeTypeSet(const type_set_t& type_set, bool deep);
