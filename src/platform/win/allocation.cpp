// The program's operator new, whose failure says how much was asked for. The library's array and nothrow forms call it.
#include <algorithm>
#include <cstdlib>

#include "core/out_of_memory.h"
#include "platform/memory.h"

void* operator new(size_t size) {
    if (void* block = std::malloc(std::max<size_t>(size, 1)))
        return block;
    throw COutOfMemory(size, FreePhysicalMemory());
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
