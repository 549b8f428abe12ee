#include "support/allocation_budget.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/host.h"
#include "core/out_of_memory.h"
#include "support/test_host.h"

namespace {

constexpr int64_t kUnlimited = -1;

// Allocations left before one fails.
std::atomic<int64_t> g_AllocationsLeft = kUnlimited;
// Bytes left while an allocation_room_t lives.
std::atomic<int64_t> g_BytesLeft = kUnlimited;

size_t BlockSize(void* block) {
#ifdef _WIN32
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

// False, with the block freed, when the room has not that much left.
bool TakeRoom(void* block) {
    if (g_BytesLeft.load() == kUnlimited)
        return true;
    const auto size = static_cast<int64_t>(BlockSize(block));
    if (g_BytesLeft.fetch_sub(size) >= size)
        return true;
    g_BytesLeft += size;
    std::free(block);
    return false;
}

void Free(void* block) {
    if (block && g_BytesLeft.load() != kUnlimited)
        g_BytesLeft += static_cast<int64_t>(BlockSize(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t size) {
    for (int64_t left = g_AllocationsLeft.load(); left != kUnlimited;) {
        if (left == 0)
            throw COutOfMemory(size, 0);
        if (g_AllocationsLeft.compare_exchange_weak(left, left - 1))
            break;
    }
    if (void* block = std::malloc(size ? size : 1); block && TakeRoom(block))
        return block;
    throw COutOfMemory(size, 0);
}

// The library, or the sanitizer, has every other form of its own, which must not meet these.
void* operator new[](size_t size) {
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

void operator delete(void* block) noexcept {
    Free(block);
}

void operator delete(void* block, size_t) noexcept {
    Free(block);
}

void operator delete[](void* block) noexcept {
    Free(block);
}

void operator delete[](void* block, size_t) noexcept {
    Free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

allocation_budget_t::allocation_budget_t(int64_t allocations) {
    g_AllocationsLeft = allocations;
}

allocation_budget_t::~allocation_budget_t() {
    g_AllocationsLeft = kUnlimited;
}

allocation_room_t::allocation_room_t(uint64_t bytes) : bytes_(bytes) {
    g_BytesLeft = static_cast<int64_t>(bytes);
}

allocation_room_t::~allocation_room_t() {
    g_BytesLeft = kUnlimited;
}

uint64_t allocation_room_t::Used() const {
    return bytes_ - g_BytesLeft;
}

allocation_pause_t::allocation_pause_t() : left_(g_AllocationsLeft.exchange(kUnlimited)) {}

allocation_pause_t::~allocation_pause_t() {
    g_AllocationsLeft = left_;
}

int FailuresSoFar() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failures += result.GetTestPartResult(i).failed();
    return failures;
}

int RunOutOfMemoryEverywhere(const std::function<void()>& work, const std::function<void()>& check) {
    const int failures = FailuresSoFar();
    for (int64_t allowed = 0;; ++allowed) {
        try {
            const allocation_budget_t budget(allowed);
            work();
            return static_cast<int>(allowed);
        } catch (const COutOfMemory&) {
            check();
            if (FailuresSoFar() > failures)
                return static_cast<int>(allowed + 1);
        }
    }
}

// As the program's reserve gives the box room, whatever the box and its text ask for is had.
report_room_t::report_room_t() : kept_(g_AllocationsLeft.exchange(kUnlimited)) {
    ++g_TestHost.report_rooms;
}

report_room_t::~report_room_t() {
    --g_TestHost.report_rooms;
    g_AllocationsLeft = kept_;
}
