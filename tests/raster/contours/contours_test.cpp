#include "raster/contours/contours.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/undo.h"
#include "raster/contours/contour_tracer.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

using contouring::contour_line_t;
constexpr float kVoid = kNoHeight;

// The lines as "x,y x,y;", on a grid whose samples are one unit apart. Rows are given from the south.
std::string Trace(const height_grid_t& grid, float height) {
    std::string text;
    contouring::tracer_t(grid, {0, 0, grid.width - 1.0f, grid.height - 1.0f})
        .TraceContourLines(height, [&](const contour_line_t& line) {
            for (const point_t point : line.points)
                text += Format("%g,%g ", point.x, point.y);
            text.back() = line.closed ? '!' : ';';
        });
    return text;
}

TEST(ContourTracer, FollowsTheCrossings) {
    const struct {
        const char* what;
        height_grid_t grid;
        const char* lines;
    } cases[] = {
        {"a peak", {3, 3, {0, 0, 0, 0, 2, 0, 0, 0, 0}}, "0.5,1 1,0.5 1.5,1 1,1.5 0.5,1!"},
        {"a saddle", {2, 2, {2, 0, 0, 2}}, "0.5,0 0,0.5;0.5,1 1,0.5;"},
        {"the other saddle", {2, 2, {0, 2, 2, 0}}, "0.5,0 0,0.5;0.5,1 1,0.5;"},
        {"samples of that height", {2, 3, {1, 2, 1, 2, 1, 1}}, "0,0 0,1 1,2;"},
        {"a void ends a line", {2, 3, {0, 2, 0, 2, 0, kVoid}}, "0.5,0 0.5,1;"},
        {"open lines first",
         {5, 3, {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2}},
         "3.5,2 4,1.5;0.5,1 1,0.5 1.5,1 1,1.5 0.5,1!"},
    };
    for (const auto& [what, grid, lines] : cases)
        EXPECT_EQ(Trace(grid, 1), lines) << what;
}

TEST(ContourTracer, RemovesSpikes) {
    const point_t a{1, 0}, b{2, 0}, c{3, 0}, x{0, 1}, y{0, 2};
    const std::pair<contour_line_t, std::vector<point_t>> cases[] = {
        {{{x, a, b, a, y}}, {x, a, y}},
        {{{x, a, b, c, b, a, y}}, {x, a, y}},
        {{{x, a, b, a}}, {x, a, b, a}},
        {{{b, a, x, y, a, b}, true}, {a, x, y, a}},
    };
    for (auto [line, expected] : cases) {
        contouring::RemoveSpikes(line);
        EXPECT_EQ(line.points, expected);
    }
}

// A slope that rises to the east, 0.01 degrees wide and high.
height_map_t Slope(float low, float high) {
    height_map_t heights;
    heights.grid = std::make_shared<height_grid_t>(height_grid_t{2, 3, {low, high, low, high, low, high}, {low, high}});
    heights.bounds = {7, 45, 7.01f, 45.01f};
    return heights;
}

std::string Contours(const height_map_t& heights, contour_options_t options, elevation_unit_t unit = kMetres) {
    g_Map.Clear();
    g_Map.header.Elevation = unit;
    options.type_set = &g_GarminTypeSet;
    options.levels = {0};
    EXPECT_TRUE(GenerateContours(heights, options));
    std::string text;
    for (const rgn_t* line : LiveObjects(g_Map))
        text += Format("%s=%x ", line->label.CStr(), line->type_code);
    ClearUndoRedo();
    return text;
}

TEST(Contours, HeightsTypesAndFiltersFollowTheOptions) {
    EXPECT_EQ(Contours(Slope(3, 57), {}), "10.00=20 20.00=20 30.00=20 40.00=20 50.00=21 ");
    EXPECT_EQ(Contours(Slope(3, 57), {.only_one = true}), "10.00=20 ");
    EXPECT_EQ(Contours(Slope(-50, -35), {}), "-50.00=24 -40.00=23 ");
    EXPECT_EQ(Contours(Slope(-15, 15), {.step = contour_step_t::kIntermediate}), "-10.00=24 0.00=22 10.00=21 ");
    EXPECT_EQ(Contours(Slope(3, 15), {.step = contour_step_t::kMajor}, kFeet), "32.81=22 ");
    EXPECT_EQ(Contours(Slope(910, 920), {.interval_unit = kFeet}, kFeet), "2990.00=20 3000.00=22 3010.00=20 ");
    EXPECT_EQ(Contours(Slope(20, 20), {}), "");
    EXPECT_EQ(Contours(Slope(3, 15), {.min_length = 1100}), "10.00=20 ");
    EXPECT_EQ(Contours(Slope(3, 15), {.min_length = 1120}), "");

    height_map_t peak = Slope(0, 20);
    peak.grid = std::make_shared<height_grid_t>(height_grid_t{3, 3, {5, 5, 5, 5, 15, 5, 5, 5, 5}, {5, 15}});
    EXPECT_EQ(Contours(peak, {.min_area = 108000}), "10.00=20 ");
    EXPECT_EQ(Contours(peak, {.min_area = 110000}), "");
}

TEST(Contours, AHeightThatRunsOutOfMemoryLeavesTheOthersToBeMade) {
    static type_set_t starved = g_GarminTypeSet;
    for (rgn_type_t& type : starved.types) {
        if (type.kind == kPolyline && type.code == 0x20)
            type.prepare_label = [](rgn_t& line) {
                if (line.label == fstring("20.00"))
                    throw std::bad_alloc();
            };
    }
    g_Map.Clear();
    g_Map.header.Elevation = kMetres;
    EXPECT_TRUE(GenerateContours(Slope(3, 57), {.type_set = &starved, .levels = {0}}));
    std::string labels;
    for (const rgn_t* line : LiveObjects(g_Map))
        labels += line->label.CStr() + std::string(" ");
    EXPECT_PRED2(Contains, labels, "30.00 40.00 50.00 ") << "the heights after it";
    EXPECT_EQ(g_TestHost.boxes, (std::vector<std::string>{"Can't allocate memory for the intermediate point"}));
    g_Map.Clear();
    ClearUndoRedo();
}

TEST(Contours, GiveABareDocumentItsTypesAndLevelsUntilUndone) {
    EXPECT_FALSE(GenerateContours(Slope(3, 15), {.type_set = &g_GarminTypeSet}));
    EXPECT_PRED2(Contains, GetLogText(), "No levels to generate selected.");

    ASSERT_TRUE(GenerateContours(Slope(3, 15), {.type_set = &g_GarminTypeSet, .levels = {1, 3}}));
    EXPECT_EQ(g_Map.levels, (map_levels_t{{24, 24}, {23, 23}}));
    const rgn_t& line = *LiveObjects(g_Map).at(0);
    EXPECT_STREQ(line.GetType()->name, "Minor land contour (1/10)");
    EXPECT_TRUE(line.FindElement(0, 1) && line.FindElement(0, 3) && line.CountElements() == 2);

    UndoLastAction();
    EXPECT_TRUE(g_Map.IsEmpty() && g_Map.levels.empty() && g_Map.type_set == &g_NullTypeSet);
}

}  // namespace
