#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/transform/transformation_actions.h"
#include "editing/transform/transformation_file.h"
#include "editing/undo.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

using six_points_t = std::array<point_t, kMaxControlPairs>;

constexpr six_points_t kSpread = {
    {{37.6f, 55.7f}, {37.7f, 55.71f}, {37.61f, 55.79f}, {37.69f, 55.78f}, {37.65f, 55.75f}, {37.64f, 55.72f}}};

control_pairs_t Pairs(const six_points_t& sources, const six_points_t& targets) {
    control_pairs_t pairs;
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {true, sources[i], targets[i]};
    return pairs;
}

}  // namespace

TEST(Transformation, AShiftAddsItsDifferenceAndUndoBringsThePairBack) {
    g_Map = LoadSampleMap("map/town.mp");
    const point_t& cafe = ObjectLabelled(g_Map, "Кафе Берёзка").origins[0].point;
    const point_t before = cafe;
    const control_pairs_t pairs = {{{true, {10, 50}, {10.5f, 49.5f}}}};
    g_ControlPairs = pairs;

    g_Busy = true;
    ApplyTransformation(tmShift);
    g_Busy = false;
    EXPECT_EQ(cafe, before);

    ApplyTransformation(tmShift);
    EXPECT_EQ(cafe, point_t({before.x + 0.5f, before.y - 0.5f}));
    EXPECT_EQ(g_ControlPairs[0].source, pairs[0].target);
    UndoLastAction();
    EXPECT_EQ(cafe, before);
    EXPECT_EQ(g_ControlPairs, pairs);
}

TEST(Transformation, AreasFollowAStretchAndItsUndo) {
    g_Map = LoadSampleMap("map/town.mp");
    const rgn_element_t& lake = ObjectLabelled(g_Map, "Озеро Круглое").elements[0];
    const float area = lake.measure;
    PerformAffineTransformation({.m0 = 2});
    EXPECT_NEAR(lake.measure / area, 2, 0.01);
    UndoLastAction();
    EXPECT_NEAR(lake.measure / area, 1, 0.01);
}

TEST(Transformation, PointsThatDetermineNothingAreRefused) {
    six_points_t slanted, parallel, two_rows, equal;
    for (int i = 0; i < kMaxControlPairs; ++i) {
        slanted[i] = {37.6f + 0.013f * i, 55.7f + 0.007f * i};
        parallel[i] = {37.6f + 0.013f * i, 55.73f};
        two_rows[i] = {37.6f + 0.013f * i, 55.7f + 0.003f * i + 0.04f * (i % 2)};
        equal[i] = kSpread[0];
    }
    g_Map = LoadSampleMap("map/town.mp");
    const auto expect_refusal = [](transform_mode_t mode, const control_pairs_t& pairs) {
        g_ControlPairs = pairs;
        ApplyTransformation(mode);
        EXPECT_EQ(std::exchange(g_TestHost.boxes, {}),
                  std::vector<std::string>{"The transformation is impossible:\ncontradictory input data."});
        EXPECT_FALSE(CanUndo());
    };
    for (const transform_mode_t mode : {tmAffine, tmQuadratic}) {
        for (const six_points_t& line : {slanted, parallel, equal}) {
            expect_refusal(mode, Pairs(line, kSpread));
            expect_refusal(mode, Pairs(kSpread, line));
        }
    }
    expect_refusal(tmQuadratic, Pairs(two_rows, kSpread));
}

TEST(Transformation, PointsOnAStripOfFiftyMetresStillFit) {
    six_points_t strip = kSpread;
    for (point_t& point : strip)
        point.y = 55.7f + (point.y - 55.7f) / 200;
    EXPECT_TRUE(FitAffine(Pairs(strip, strip)));
    EXPECT_TRUE(FitQuadratic(Pairs(strip, strip)));
}

TEST(TransformationFile, HasALineForEachPair) {
    const temp_folder_t folder;
    const control_pairs_t pairs = {{{true, {10, 50}, {10.5f, 49.5f}}, {}, {true, {-1.25f, 2}, {3, -4}}}};
    ASSERT_TRUE(SaveTransformationData(folder.Path("a.trd"), pairs));
    EXPECT_EQ(ReadTestFile(folder.Path("a.trd")),
              "Kelvardin Transformation Data 1.0\r\n1\t10.00000\t50.00000\t10.50000\t49.50000\r\n0\r\n"
              "1\t-1.25000\t2.00000\t3.00000\t-4.00000\r\n0\r\n0\r\n0\r\n");
    control_pairs_t loaded;
    ASSERT_TRUE(LoadTransformationData(folder.Path("a.trd"), loaded));
    EXPECT_EQ(loaded, pairs);

    EXPECT_FALSE(SaveTransformationData(folder.Path("none/a.trd"), pairs));
    EXPECT_FALSE(LoadTransformationData(folder.Path("none/a.trd"), loaded));
    ASSERT_EQ(g_TestHost.boxes.size(), 2u);
    EXPECT_PRED2(Contains, g_TestHost.boxes[0], "Can't create file");
    EXPECT_PRED2(Contains, g_TestHost.boxes[1], "Can't open file");
}

TEST(TransformationFile, OnlyWholePairsBehindAHeaderCount) {
    const std::string header = "Kelvardin Transformation Data 1.0\r\n";
    const struct {
        std::string text;
        const char* set;
        bool accepted = true;
    } cases[] = {
        {"Kel Vardin Transformation Data 1.0\r\n0\r\n2 1 2\r\n3 4", "010000"},
        {header + "\r\n", "000000"},
        {header + "1 1 2 3 4\r\n1 1 2 3", "100000"},
        {header + "1 1 2 3 " + std::string(60, '9'), "000000"},
        {header, "111111", false},
        {"", "111111", false},
    };
    const temp_folder_t folder;
    for (const auto& [text, set, accepted] : cases) {
        control_pairs_t pairs = Pairs(kSpread, kSpread);
        EXPECT_EQ(LoadTransformationData(folder.Write("a.trd", text), pairs), accepted) << text;
        EXPECT_EQ(std::exchange(g_TestHost.boxes, {}).empty(), accepted) << text;
        std::string flags;
        for (const control_pair_t& pair : pairs)
            flags += pair.set ? '1' : '0';
        EXPECT_EQ(flags, set) << text;
    }
}
