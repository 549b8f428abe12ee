// The makers of the type sets, for InitTypeSets and for the sets that extend another.
#pragma once

#include <vector>

#include "core/types/type_set.h"

std::vector<rgn_type_t> BuildGarminTypes();

type_set_t MakeGarminTypeSet();
type_set_t MakeHoluxTypeSet();
type_set_t MakeNavitelTypeSet();
type_set_t MakeRussaTypeSet();
