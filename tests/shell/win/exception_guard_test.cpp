#include "shell/exception_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "core/out_of_memory.h"
#include "support/test_maps.h"
#include "support/win/dialog_user.h"

namespace {

constexpr uint64_t kMegabyte = 1 << 20;

TEST(ExceptionGuard, AFailedAllocationTellsWhatTheWorkNeededAndTheProgramGoesOn) {
    std::string message;
    WhenBoxShowsKeepItsText(message);
    const bool result = GuardCallback([]() -> bool {
        const memory_need_t need(300 * kMegabyte);
        throw COutOfMemory(16, kMegabyte);
    });
    EXPECT_FALSE(result);
    EXPECT_PRED2(Contains, message, "Not enough free memory:");
    EXPECT_PRED2(Contains, message, "300.000 MB are requested.");
    EXPECT_FALSE(Contains(message, "close")) << message;
    MSG quit;
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // Outside the work, the block's own size is what was asked for.
    EXPECT_EQ(COutOfMemory(16, 0).RequestedMegabytes(), 16.0 / kMegabyte);
}

}  // namespace
