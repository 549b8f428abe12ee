// What the machine has left.
#pragma once

#include <cstdint>

// In bytes: the free physical memory, or less where the program's address space has less room left, as a 32-bit
// program's 2 GB soon have. A backup of the map that is weighed against it must also fit in.
uint64_t FreeMemory();
