#include "shell/view/scale_bar.h"

#include "core/text_scan.h"
#include "shell/view/grid.h"
#include "shell/view/view_test.h"

using ScaleBar = CViewTest;
using Grid = CViewTest;
using enum distance_unit_t;

TEST_F(ScaleBar, TellsItsGroundLength) {
    const struct {
        distance_unit_t unit;
        float scale;
        const char* text;
    } cases[] = {{kMetric, 0.075f, "3 м"},    {kMetric, 0.1875f, "7.5 м"},   {kMetric, 25, "1 км"},
                 {kMetric, 37.5f, "1.5 км"},  {kMetric, 49, "2 км"},         {kStatute, 25, "1 ми"},
                 {kStatute, 24.925f, "1 ми"}, {kStatute, 6.25f, "0.25 ми"},  {kStatute, 5, "0.2 ми"},
                 {kStatute, 0.05f, "11 фт"},  {kNautical, 62.5f, "2.5 м.м"}, {kNautical, 310, "12 м.м"}};
    for (const auto& [unit, scale, text] : cases) {
        g_DistanceUnit = unit;
        EXPECT_EQ(FormatScaleBarText(scale), text) << scale;
    }
    g_DistanceUnit = kStatute;
    EXPECT_NEAR(ScaleBarLengthPx(), 64.372, 1e-4);
}

TEST_F(ScaleBar, ShowsTheTextOfThePresetThatWasChosen) {
    for (const distance_unit_t unit : {kMetric, kNautical, kStatute}) {
        g_DistanceUnit = unit;
        EXPECT_EQ(GetScalePresetCount(), unit == kMetric ? 39 : 36);
        int presets = 0;
        for (int i = -1; i <= GetScalePresetCount(); ++i) {
            if (const auto scale = GetScalePresetScale(i)) {
                SetViewScale(*scale, false);
                EXPECT_EQ(FormatScaleBarText(g_ViewScale), GetScalePresetText(i));
                ++presets;
            }
        }
        EXPECT_EQ(presets, unit == kMetric ? 34 : 30);
    }
}

TEST_F(Grid, StepsAndLabels) {
    const double steps[][2] = {{500, 180}, {46, 60}, {45, 45}, {0.02, 1.0 / 30}, {1e-9, 1.0 / 60}};
    for (const auto& [wanted, step] : steps)
        EXPECT_EQ(GridStepDegrees(wanted), step);
    EXPECT_EQ(FormatGridLabel(-55.0333f, 0.5f), "55" + g_DegreeSign + " 02'");
    EXPECT_EQ(FormatGridLabel(54.99999f, 0.5f), "55" + g_DegreeSign + " 00'");
    EXPECT_EQ(FormatGridLabel(-20, 10), "20" + g_DegreeSign);
}

TEST_F(Grid, LinesCrossTheWholeView) {
    ShowSquareDegree();
    std::vector<int> rows;
    for (const grid_line_t& line : VisibleParallels())
        rows.push_back(line.pixel);
    EXPECT_EQ(rows, (std::vector{549, 382, 216, 49}));  // Every 20 minutes.
    EXPECT_EQ(VisibleMeridians().front().label, "9" + g_DegreeSign + " 20'");
}

TEST_F(Grid, EndsAtThePolesAndTheAntimeridian) {
    ShowSquareDegree();
    SetViewScale(75000, false);
    const auto highest = [](const std::vector<grid_line_t>& lines) {
        int degrees = 0;
        for (const grid_line_t& line : lines)
            degrees = std::max(degrees, std::stoi(line.label));
        return degrees;
    };
    EXPECT_EQ(highest(VisibleParallels()), 90);
    EXPECT_EQ(highest(VisibleMeridians()), 180);
}
