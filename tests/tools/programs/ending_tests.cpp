// A Google Test program whose tests end it in each way that a test program can end, for the test of the runner of
// the test programs. Every one but the first fails that run, and none of them could be seen by the program itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "support/test_progress.h"

namespace {

TEST(Ending, Normally) {}

// Disabled on purpose: chosen alone, it is a file whose only test is disabled, which Google Test lists but does not
// run, and the runner must fail that run as one of no test. Were it run, it would fail.
TEST(Ending, DISABLED_WithoutRunning) {
    ADD_FAILURE() << "a disabled test ran";
}

TEST(Ending, WithAFailure) {
    ADD_FAILURE() << "as it should";
}

TEST(Ending, ByExitingWithZero) {
    std::exit(EXIT_SUCCESS);
}

TEST(Ending, ByExitingWithACode) {
    std::exit(3);
}

// CTest's code for a skipped test.
TEST(Ending, ByExitingWithTheSkipCode) {
    std::exit(77);
}

// Google Test catches a fault in the test's own thread, and would report it as a failure.
TEST(Ending, ByCrashingInAnotherThread) {
    std::thread([] { *static_cast<volatile int*>(nullptr) = 1; }).join();
}

TEST(Ending, ByHanging) {
    std::this_thread::sleep_for(std::chrono::hours(1));
}

// As a test would that passes on the output of another test program.
TEST(Ending, ByHangingWhilePrintingProgress) {
    for (int i = 0;; ++i) {
        std::printf("[ RUN      ] Ending.Pretended%d\n[       OK ] Ending.Pretended%d (0 ms)\n", i, i);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

// The exit code that Google Test gave is replaced after the tests, when its premature-exit file is gone.
TEST(Ending, WithAFailureThenZeroFromAnExitHandler) {
    std::atexit([] { std::_Exit(EXIT_SUCCESS); });
    ADD_FAILURE() << "as it should";
}

TEST(Ending, WithoutAFailureThenACodeFromAnExitHandler) {
    std::atexit([] { std::_Exit(3); });
}

TEST(Ending, ThenHangingInAnExitHandler) {
    std::atexit([] { std::this_thread::sleep_for(std::chrono::hours(1)); });
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Before Google Test has begun, not even its own premature-exit file is there.
    if (argc > 1 && std::string_view(argv[1]) == "--leave-before-the-tests")
        return EXIT_SUCCESS;
    // As a program would that does not tell the runner which test runs.
    if (argc <= 1 || std::string_view(argv[1]) != "--without-progress")
        ReportTestProgress();
    return RUN_ALL_TESTS();
}
