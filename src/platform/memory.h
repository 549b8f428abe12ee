// What the machine has left.
#pragma once

#include <cstdint>

// In bytes: the free physical memory, or less where the program's address space has less room left, as a 32-bit
// program's 2 GB soon have. A backup of the map that is weighed against it must also fit in.
uint64_t FreeMemory();

// Throwing an exception takes a little of the heap too, so a little is kept in hand: a failed allocation frees it,
// and what it failed for can be thrown and caught where the heap had no room left at all. This takes it again once
// the heap has room.
void HoldThrowSpare();
