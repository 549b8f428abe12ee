// The Windows side's tests run in the program's own code, without its start-up: a test brings up what it needs.
#include <gtest/gtest.h>

#include "support/chosen_tests.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RunChosenTests(argc, argv);
}
