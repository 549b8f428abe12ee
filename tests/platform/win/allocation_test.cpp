#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "core/out_of_memory.h"

namespace {

// The threads free one another's blocks, as the main thread frees what the load thread has made.
TEST(Allocation, BlocksAreAlignedAndNeverOverlap) {
    std::vector<std::vector<uint8_t>> shared(20000);
    std::mutex mutex;
    std::atomic<int> faults = 0;
    const auto churn = [&](unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 100000; ++i) {
            // In the end all blocks are freed, so that slabs run empty too.
            const size_t size = i < 50000 ? random() % 600 : 0;
            std::vector<uint8_t> block(size, static_cast<uint8_t>(size));
            faults += reinterpret_cast<uintptr_t>(block.data()) % (2 * sizeof(void*)) != 0;
            {
                const std::lock_guard lock(mutex);
                block.swap(shared[random() % shared.size()]);
            }
            faults += std::ranges::count(block, static_cast<uint8_t>(block.size())) != std::ssize(block);
        }
    };
    { const std::jthread a(churn, 1), b(churn, 2), c(churn, 3); }
    EXPECT_EQ(faults, 0);
}

TEST(Allocation, AFailureNamesTheSize) {
    const volatile size_t size = SIZE_MAX - 3;
    try {
        operator delete(operator new(size));
        ADD_FAILURE();
    } catch (const COutOfMemory& error) {
        EXPECT_GT(error.RequestedMegabytes(), 4000);
    }
}

}  // namespace
