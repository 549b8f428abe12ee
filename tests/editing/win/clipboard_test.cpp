#include "editing/win/clipboard.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/win/dialog_user.h"

namespace {

TEST(Clipboard, ACopyWithoutMemoryLeavesWhatTheClipboardHeld) {
    RegisterClipboardFormats();
    ASSERT_TRUE(CopyPointCoords({37.5f, 55.75f}));
    ASSERT_TRUE(ClipboardHasPointCoords());

    std::string message;
    WhenBoxShowsKeepItsText(message);
    // More than half the address space: no block of that size can be had, so these bytes are never read.
    const char byte = 0;
    EXPECT_FALSE(WriteClipboard(g_PointCoordsFormat, {&byte, SIZE_MAX / 2 + 1}));
    EXPECT_EQ(message, "Not enough memory to copy.");
    ASSERT_TRUE(ClipboardHasPointCoords());
    const std::optional<point_t> point = PastePointCoords();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 37.5f);
}

}  // namespace
