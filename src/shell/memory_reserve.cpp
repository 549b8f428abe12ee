#include "shell/memory_reserve.h"

#include <windows.h>

#include "core/host.h"
#include "platform/memory.h"

namespace {

// A smaller reserve would be of no use to the heap.
constexpr size_t kLeastReserve = kLeastHeapGrowth;

}  // namespace

// Room for the file dialog, the writer's buffer and the system's work, with some to spare.
constinit memory_reserve_t g_SaveReserve(32 << 20);
constinit memory_reserve_t g_ReportReserve(kLeastReserve);

void memory_reserve_t::Hold() {
    if (releases_ > 0)
        return;
    // A larger piece is tried before the smaller one held is let go, so that a reserve never shrinks here. Address
    // space only: nothing of it is committed, so it costs no memory.
    for (size_t size = size_; size >= kLeastReserve && size > held_; size /= 2) {
        if (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) {
            Free();
            block_ = block;
            held_ = size;
            return;
        }
    }
}

void memory_reserve_t::Free() {
    if (block_)
        VirtualFree(block_, 0, MEM_RELEASE);
    block_ = nullptr;
    held_ = 0;
}

reserve_released_t::reserve_released_t(memory_reserve_t& reserve) : reserve_(reserve) {
    if (reserve_.releases_++ == 0)
        reserve_.Free();
}

reserve_released_t::~reserve_released_t() {
    if (--reserve_.releases_ == 0)
        reserve_.Hold();
}

void HoldMemoryReserves() {
    HoldThrowSpare();
    g_SaveReserve.Hold();
    g_ReportReserve.Hold();
}

report_room_t::report_room_t() {
    if (g_ReportReserve.releases_++ == 0)
        g_ReportReserve.Free();
}

// The failure that the box told of has been dealt with, and what its work had taken given back.
report_room_t::~report_room_t() {
    HoldThrowSpare();
    if (--g_ReportReserve.releases_ == 0)
        g_ReportReserve.Hold();
}
