#include "support/chosen_tests.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "support/test_progress.h"

namespace {

std::string FilterForSources(std::string_view path) {
    std::string filter;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int k = 0; k < suite.total_test_count(); ++k) {
            const testing::TestInfo& test = *suite.GetTestInfo(k);
            if (std::string_view(test.file()).find(path) != std::string_view::npos)
                filter += std::string(suite.name()) + '.' + test.name() + ':';
        }
    }
    return filter;
}

}  // namespace

int RunChosenTests(int argc, char** argv) {
    if (argc > 1) {
        const std::string filter = FilterForSources(argv[1]);
        if (filter.empty()) {
            std::fprintf(stderr, "There are no tests in %s\n", argv[1]);
            return EXIT_FAILURE;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    ReportTestProgress();
    return RUN_ALL_TESTS();
}
