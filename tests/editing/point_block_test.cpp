#include "editing/point_block.h"

#include <gtest/gtest.h>

namespace {

TEST(PointBlock, HoldsItsSizeAndTwoFloatsAndIsCheckedWhenRead) {
    const std::string block("\x0C\0\0\0\0\0\x16\x42\0\0\x5F\xC2", 12);
    const point_t point{37.5f, -55.75f};
    EXPECT_EQ(WritePointBlock(point), block);
    EXPECT_EQ(ReadPointBlock(block + "padding"), point);

    EXPECT_FALSE(ReadPointBlock(block.substr(0, 11)));
    EXPECT_FALSE(ReadPointBlock(char{100} + block.substr(1)));
    EXPECT_FALSE(ReadPointBlock(WritePointBlock({NAN, 0})));
}

}  // namespace
