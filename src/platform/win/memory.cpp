#include "platform/memory.h"

#include <windows.h>

uint64_t FreePhysicalMemory() {
    MEMORYSTATUSEX status{.dwLength = sizeof status};
    return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
}
