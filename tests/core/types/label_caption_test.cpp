#include "core/types/label_caption.h"

#include <gtest/gtest.h>

#include "core/units.h"

TEST(LabelCaption, ConvertsElevationsAndRecognisesShields) {
    using enum label_drawing_t;
    const struct {
        const char* label;
        label_drawing_t drawing;
        const char* text;
        bool shield = false;
    } cases[] = {
        {"1234", kElevation, "4049"},
        {"1234", kAtPoint, "1234"},
        {"Top", kRotatedElevation, "Top"},
        {"2", kRotatedDepth, "6.6"},
        {"Peak~[0x1f]1234", kWithElevation, "Peak 4049"},
        {"~[0x1f]1234", kWithElevation, "4049"},
        {"Peak~[0x1f]high", kWithElevation, "Peak~[0x1f]high"},
        {"~[0x2a]M1", kShieldOrRotated, "M1", true},
        {"~[0x06]M1", kShieldOrRotated, "M1", true},
        {"~[0x07]M1", kShieldOrRotated, "M1"},
        {"~[0x2a]", kShieldOrRotated, "~[0x2a]", true},
        {"~[0x2a]M1", kRotated, "~[0x2a]M1"},
    };
    const elevation_unit_t users_unit = std::exchange(g_ElevationUnit, kFeet);
    for (const auto& [label, drawing, text, shield] : cases) {
        const label_caption_t caption = LabelCaption(label, drawing, kMetres);
        EXPECT_EQ(caption.text, text);
        EXPECT_EQ(caption.shield, shield) << label;
    }
    g_ElevationUnit = users_unit;
}
