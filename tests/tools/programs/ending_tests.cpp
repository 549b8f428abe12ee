// A Google Test program whose tests end it in each way that a test program can die, for the test of the runner of
// the Windows-side tests. Each of them fails that run, and none of them could be seen by the program itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

TEST(Ending, Normally) {}

TEST(Ending, WithAFailure) {
    ADD_FAILURE() << "as it should";
}

TEST(Ending, ByExitingWithZero) {
    std::exit(EXIT_SUCCESS);
}

TEST(Ending, ByExitingWithACode) {
    std::exit(3);
}

// Google Test catches a fault in the test's own thread, and would report it as a failure.
TEST(Ending, ByCrashingInAnotherThread) {
    std::thread([] { *static_cast<volatile int*>(nullptr) = 1; }).join();
}

TEST(Ending, ByHanging) {
    std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Before Google Test has begun, not even its own premature-exit file is there.
    if (argc > 1 && std::string_view(argv[1]) == "--leave-before-the-tests")
        return EXIT_SUCCESS;
    return RUN_ALL_TESTS();
}
