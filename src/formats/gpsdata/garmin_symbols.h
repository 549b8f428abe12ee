// The point types of the Garmin set that stand for the waypoint symbols of GDB and MPS files.
#pragma once

#include <cstdint>

struct map_t;
struct rgn_t;
struct type_set_t;

// 0 for a symbol without a type.
uint16_t GdbSymbolToType(uint32_t symbol);
uint16_t MpsSymbolToType(uint32_t symbol);

// Stores the symbol in a waypoint of the reader's map, and gives it the symbol's type, turning that map to the Garmin
// set. Beside an open document (g_Map) of another family's set the code would mean something else, and becomes 0.
void ApplyWaypointSymbol(map_t& map, rgn_t& waypoint, uint16_t symbol, uint16_t type, const type_set_t& document_set);
