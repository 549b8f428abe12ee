#include "shell/view/view_test.h"

using DetailLevels = CViewTest;

namespace {

// "0110": which of the first four levels are shown for an object with this end level.
std::string Shown(int end_level) {
    const shown_levels_t table;
    std::string shown;
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(table.Has(level, end_level), IsLevelShown(level, end_level));
        shown += IsLevelShown(level, end_level) ? '1' : '0';
    }
    return shown;
}

}  // namespace

TEST_F(DetailLevels, FollowTheScale) {
    g_Map.levels = {{24}, {22}, {20}, {18}};
    const struct {
        float scale;
        int level;
        const char *status, *shown, *shown_up_to_1;
    } cases[] = {{2, 0, "<Level0", "1000", "1000"},     {3, 0, " =Level0", "1000", "1000"},
                 {3.1f, 1, " =Level1", "0100", "1100"}, {12.5f, 1, " =Level1", "0100", "1100"},
                 {50, 2, " =Level2", "0010", "0010"},   {51, 2, ">Level2", "0010", "0010"},
                 {75000, 2, ">Level2", "0010", "0010"}};
    for (const auto& [scale, level, status, shown, shown_up_to_1] : cases) {
        SCOPED_TRACE(scale);
        g_ViewScale = scale;
        EXPECT_EQ(GetEffectiveLevel(scale), level);
        EXPECT_EQ(FormatLevelStatus(scale), status);
        EXPECT_EQ(Shown(0), shown);
        EXPECT_EQ(Shown(1), shown_up_to_1);
    }
}

TEST_F(DetailLevels, AChosenLevelHoldsAtEveryScale) {
    g_Map.levels = {{24}, {22}, {20}, {18}};
    EXPECT_TRUE(SetCurrentLevel(2));
    EXPECT_FALSE(SetCurrentLevel(2));
    EXPECT_FALSE(SetCurrentLevel(4));
    EXPECT_FALSE(SetCurrentLevel(-2));
    g_ViewScale = 1;
    EXPECT_EQ(GetEffectiveLevel(1), 2);
    EXPECT_EQ(FormatLevelStatus(1), " *Level2");
    EXPECT_EQ(Shown(0), "0010");
    EXPECT_EQ(Shown(3), "1110");
}

TEST_F(DetailLevels, OddLevelTables) {
    EXPECT_EQ(Shown(0), "1111");
    EXPECT_EQ(FormatLevelStatus(1), " No levels");

    g_Map.levels = {{24}, {23}};
    EXPECT_EQ(Shown(0), "1000");

    g_Map.levels = {{200}, {3}, {2}};
    EXPECT_EQ(Shown(0), "0100");
}
