// What the machine has left.
#pragma once

#include <cstdint>

// In bytes.
uint64_t FreePhysicalMemory();
