// What the machine has left.
#pragma once

#include <cstdint>

// In bytes: the free physical memory, or less where the program's address space has less room left, as a 32-bit
// program's 2 GB soon have. A backup of the map that is weighed against it must also fit in.
uint64_t FreeMemory();

// In bytes: the heap grows by no less when it has no room for a block, and a block of more than kLargestHeapBlock has
// address space of its own.
constexpr uint64_t kLeastHeapGrowth = 4 << 20;
constexpr uint64_t kLargestHeapBlock = 508 << 10;

// Throwing an exception takes a little of the heap too, as do a thread's first steps, so a little is kept in hand for
// them, with address space behind it: what the runtime cannot have from the heap it takes from there, and a throw
// is made and caught where the heap had no room left at all. This takes it again, and where the heap cannot give it,
// gives up that address space so that it can. Any thread.
void HoldThrowSpare();
