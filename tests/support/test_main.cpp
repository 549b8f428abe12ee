#include <gtest/gtest.h>

#include "core/types/type_set.h"
#include "support/chosen_tests.h"
#include "support/fresh_engine.h"

namespace {

class CFreshEngine : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetEngine(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    InitTypeSets();
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<CFreshEngine>().release());
    return RunChosenTests(argc, argv);
}
