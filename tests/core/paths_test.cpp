#include "core/paths.h"

#include <gtest/gtest.h>

TEST(Paths, ChangeOnlyTheExtensionOfTheFileName) {
    EXPECT_EQ(WithExtension("C:\\a.b\\file", "mp"), "C:\\a.b\\file.mp");
    EXPECT_EQ(WithExtension("a/b.c.gpx", "mp"), "a/b.c.mp");
    EXPECT_EQ(PathExtension("C:\\a.b\\file"), "");
}

TEST(Paths, JoinOnlyRelativeNames) {
    EXPECT_EQ(JoinPath("C:\\maps", "a.mp"), "C:\\maps\\a.mp");
    EXPECT_EQ(JoinPath("C:\\", "a.mp"), "C:\\a.mp");
    EXPECT_EQ(JoinPath("", "a.mp"), "a.mp");
    EXPECT_EQ(JoinPath("C:\\maps", "D:\\a.mp"), "D:\\a.mp");
}
