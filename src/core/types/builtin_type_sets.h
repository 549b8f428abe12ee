// What fills each type set, for InitTypeSets and for the sets that extend another.
#pragma once

#include <vector>

#include "core/types/type_set.h"

std::vector<rgn_type_t> BuildGarminTypes();

void InitGarminTypeSet(type_set_t& set);
void InitHoluxTypeSet(type_set_t& set);
void InitNavitelTypeSet(type_set_t& set);
void InitRussaTypeSet(type_set_t& set);
