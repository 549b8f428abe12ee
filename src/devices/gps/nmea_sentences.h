// The NMEA-0183 sentences that say something about a fix.
#pragma once

#include <string_view>

#include "devices/gps/gps_fix.h"

// Writes what the lines say into the fix, and leaves the rest of it alone. True when a line looks like a sentence,
// be it unknown or damaged.
bool ParseNmeaSentence(std::string_view lines, gps_fix_t& fix);
