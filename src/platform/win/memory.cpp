#include "platform/memory.h"

#include <windows.h>

#include <algorithm>

uint64_t FreeMemory() {
    MEMORYSTATUSEX status{.dwLength = sizeof status};
    return GlobalMemoryStatusEx(&status) ? std::min(status.ullAvailPhys, status.ullAvailVirtual) : 0;
}
