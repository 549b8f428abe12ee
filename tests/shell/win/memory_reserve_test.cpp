#include "shell/memory_reserve.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/host.h"

namespace {

// What the reserves are taken from.
uint64_t FreeAddressSpace() {
    uint64_t free = 0;
    MEMORY_BASIC_INFORMATION region;
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_FREE)
            free += region.RegionSize;
    }
    return free;
}

// The box that says memory ran out comes on whichever thread ran out, a receiver's or the load's, while the main thread
// takes the reserves again before each piece of its own work: the room for the box is freed for each box and held
// again after the last, and none of it is lost or freed twice on the way.
TEST(MemoryReserve, BoxesOnOtherThreadsAndTheMainThreadsWorkShareTheRoomForThem) {
    HoldMemoryReserves();
    const uint64_t held = g_ReportReserve.Size(), free = FreeAddressSpace();
    ASSERT_GT(held, 0u);
    constexpr int kReporters = 4;
    std::atomic<int> reporting = kReporters;
    std::vector<std::thread> reporters;
    for (int thread = 0; thread < kReporters; ++thread) {
        reporters.emplace_back([&] {
            for (int box = 0; box < 100'000; ++box)
                const report_room_t room;
            --reporting;
        });
    }
    while (reporting > 0)
        HoldMemoryReserves();
    for (std::thread& reporter : reporters)
        reporter.join();
    HoldMemoryReserves();
    EXPECT_EQ(g_ReportReserve.Size(), held);
    // Reserves lost on the way would be missing from the free address space. The threads' heap and the stack of one
    // that the system has yet to free take a few megabytes of it.
    EXPECT_GT(FreeAddressSpace() + 4 * held, free);
}

}  // namespace
