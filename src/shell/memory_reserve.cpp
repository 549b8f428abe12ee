#include "shell/memory_reserve.h"

#include <windows.h>

#include "core/host.h"
#include "platform/memory.h"

namespace {

// A smaller reserve would be of no use to the heap.
constexpr size_t kLeastReserve = kLeastHeapGrowth;

// Held while a reserve changes hands, so that a reserve freed for a box on one thread is not freed twice, or taken
// twice, by the main thread. It takes no memory.
SRWLOCK g_ReservesLock = SRWLOCK_INIT;

class reserves_lock_t {
public:
    reserves_lock_t() { AcquireSRWLockExclusive(&g_ReservesLock); }
    reserves_lock_t(const reserves_lock_t&) = delete;
    reserves_lock_t& operator=(const reserves_lock_t&) = delete;
    ~reserves_lock_t() { ReleaseSRWLockExclusive(&g_ReservesLock); }
};

}  // namespace

// Room for the file dialog, the writer's buffer and the system's work, with some to spare.
constinit memory_reserve_t g_SaveReserve(32 << 20);
constinit memory_reserve_t g_ReportReserve(kLeastReserve);

void memory_reserve_t::Hold() {
    const reserves_lock_t lock;
    Take();
}

uint64_t memory_reserve_t::Size() const {
    const reserves_lock_t lock;
    return held_;
}

void memory_reserve_t::Take() {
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
    const reserves_lock_t lock;
    if (reserve_.releases_++ == 0)
        reserve_.Free();
}

reserve_released_t::~reserve_released_t() {
    const reserves_lock_t lock;
    if (--reserve_.releases_ == 0)
        reserve_.Take();
}

void HoldMemoryReserves() {
    HoldThrowSpare();
    g_SaveReserve.Hold();
    g_ReportReserve.Hold();
}

report_room_t::report_room_t() {
    const reserves_lock_t lock;
    if (g_ReportReserve.releases_++ == 0)
        g_ReportReserve.Free();
}

// The failure that the box told of has been dealt with, and what its work had taken given back.
report_room_t::~report_room_t() {
    HoldThrowSpare();
    const reserves_lock_t lock;
    if (--g_ReportReserve.releases_ == 0)
        g_ReportReserve.Take();
}
