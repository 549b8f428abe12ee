// How the GPS panel words a fix, and when the view has to follow it.
#pragma once

#include <string>

#include "devices/gps/gps_fix.h"

// In the user's units; a dash for what the fix does not have.
struct fix_texts_t {
    std::string position = "-";
    std::string speed = "-";
    std::string altitude = "-";
    std::string kind = "-";
    std::string satellites = "-";
};

fix_texts_t DescribeFix(const gps_fix_t& fix);

// Also true beyond the edge.
bool IsNearEdge(point_t position, const rect_t& visible);
