// The translations of type codes between the sets. FindTypeConversion chooses among them.
#pragma once

#include <cstdint>

#include "core/rgn_kind.h"

struct kind_and_code_t {
    rgn_kind_t kind = kPoint;
    uint16_t code = 0;

    bool operator==(const kind_and_code_t&) const = default;
};

// A Holux code implies its kind. An unknown one gives the point type 0.
kind_and_code_t HoluxToGarminType(uint16_t code);

uint16_t IdentityTypeConversion(rgn_kind_t kind, uint16_t code);
uint16_t HoluxToGarmin(rgn_kind_t kind, uint16_t code);
uint16_t GarminToHolux(rgn_kind_t kind, uint16_t code);
uint16_t NavitelToGarmin(rgn_kind_t kind, uint16_t code);
uint16_t NavitelToHolux(rgn_kind_t kind, uint16_t code);
