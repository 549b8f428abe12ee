// From a drawing that has been read, through the wizard's choices, to map objects.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/document.h"
#include "core/types/type_set.h"
#include "import/dxf/dxf_appearance.h"
#include "import/dxf/dxf_loader.h"
#include "import/dxf/dxf_sections.h"
#include "import/dxf/dxf_texts.h"
#include "import/dxf/dxf_wizard.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

using points_t = std::vector<point_t>;
using texts_t = std::vector<std::string>;

const std::string kLine = "0|LINE|8|A|11|1|21|1|";
const std::string kSquare = "0|LWPOLYLINE|8|A|90|4|70|1|10|0|20|0|10|1|20|0|10|1|20|1|10|0|20|1|";
const std::string kSolid = "0|SOLID|8|B|11|1|22|1|13|1|23|1|";

class DxfImport : public testing::Test {
protected:
    CDxfWizard& Open(std::string file) {
        file_ = std::move(file);
        // A wizard on what was read of a refused drawing would fail in other ways, or not end.
        if (ReadDxfDrawing(file_, drawing_) != load_result_t::kLoaded)
            throw std::runtime_error("the drawing is refused: " + GetLogText());
        wizard_.emplace(drawing_, g_GarminTypeSet).levels = {0};
        return *wizard_;
    }
    std::vector<rgn_t*> Convert() {
        map_.Clear();
        EXPECT_EQ(ConvertDxfDrawing(*wizard_, "plan.dxf", map_), load_result_t::kLoaded);
        return LiveObjects(map_);
    }
    std::vector<int> ConvertedTypes() {
        std::vector<int> types;
        for (const rgn_t* object : Convert())
            types.push_back(object->type_code);
        return types;
    }

    std::string file_;
    dxf_drawing_t drawing_;
    std::optional<CDxfWizard> wizard_;
    map_t map_;
};

TEST_F(DxfImport, ObjectsLieOnEveryChosenLevelAndKnowTheirBytes) {
    g_Map = MapOfSections("");
    Open(DxfFile(kLine + "0|CIRCLE|8|A|40|1|0|POINT|8|A|0|HATCH|8|A|0|TEXT|8|A|1|x|10|2|20|3|")).levels = {0, 2};
    const std::vector<rgn_t*> objects = Convert();
    ASSERT_EQ(objects.size(), 2u);
    const rgn_t& line = *objects[0];
    EXPECT_EQ(file_.substr(line.source_start, line.source_end - line.source_start), DxfLines(kLine));
    EXPECT_EQ(line.source_file->path, "plan.dxf");
    EXPECT_EQ(line.FindElement(0, 2)->points, (points_t{{0, 0}, {1, 1}}));
    EXPECT_EQ(line.FindElement(0, 0)->source_pos, line.source_start);
    EXPECT_EQ(objects[1]->origins[1], (rgn_origin_t{{2, 3}, 2, false, objects[1]->source_start}));
    EXPECT_EQ(map_.levels, g_Map.levels);

    wizard_->levels.clear();
    EXPECT_EQ(ConvertDxfDrawing(*wizard_, "plan.dxf", map_), load_result_t::kFailed);
    EXPECT_PRED2(Contains, GetLogText(), "No levels to import selected.");
}

TEST_F(DxfImport, ClosedLinesBecomeWhatWasChosen) {
    CDxfWizard& wizard = Open(DxfFile(kSquare + kSolid));
    points_t outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const rgn_t* object : Convert())
        EXPECT_EQ(object->elements[0].points, outline);
    EXPECT_EQ(map_.objects[kPolyline].size(), 2u);

    wizard.SetClosedMode(dxf_closed_mode_t::kChosen);
    outline.pop_back();
    for (const rgn_t* object : Convert())
        EXPECT_EQ(object->elements[0].points, outline);
    EXPECT_EQ(map_.objects[kPolygon].size(), 2u);

    // Each reset leaves the rows of the other kind alone.
    wizard.SetAsPolyline(wizard.ClosedTypes().begin()->second, true);
    wizard.ClosedTypes().rbegin()->second.type = 0x3C;
    wizard.ResetClosedTypes(true, 0x06);
    EXPECT_EQ(ConvertedTypes(), (std::vector{0x06, 0x3C}));
    EXPECT_EQ(map_.objects[kPolyline].size(), 1u);

    wizard.SetPolylines(false);
    EXPECT_TRUE(Convert().empty());
}

TEST_F(DxfImport, StylesComeFromTheInsertAndThenFromTheLayer) {
    const std::string by_block = "6|ByBlock|62|0|";
    CDxfWizard& wizard = Open(DxfFile("0|INSERT|8|A|2|X|6|dot|62|1|0|INSERT|8|A|2|X|" + by_block +
                                          "0|INSERT|8|A|2|X|60|1|0|LINE|8|B|6|BYLAYER|0|LINE|8|A|62|-1|",
                                      DxfBlock("X", kLine + by_block)));
    wizard.SetBlocksMode(dxf_blocks_mode_t::kObjects);
    texts_t styles;
    for (const dxf_import_item_t& item : wizard.GetItems())
        styles.push_back(std::string(item.style.line_type->name) + std::to_string(item.style.color));
    EXPECT_EQ(styles, (texts_t{"CONTINUOUS5", "DOT1", "DASH3"}));
}

TEST_F(DxfImport, BlocksArePointsObjectsOrLeftOut) {
    CDxfWizard& wizard = Open(DxfFile("0|INSERT|8|A|2|HOUSE|10|50|20|50|50|90|41|2|" + kLine,
                                      DxfBlock("HOUSE", "10|10|0|INSERT|8|A|2|DOOR|10|11|") + DxfBlock("DOOR", kLine)));
    const auto expect_at = [](point_t point, float x, float y) {
        EXPECT_NEAR(point.x, x, 1e-4);
        EXPECT_NEAR(point.y, y, 1e-4);
    };
    wizard.block_name_as_comment = true;
    EXPECT_EQ(Convert().at(0)->comment, "HOUSE");
    wizard.BlockChoices()[1].type = 0x2A00;
    EXPECT_EQ(ConvertedTypes(), (std::vector{0x2A00, 0}));

    wizard.SetBlocksMode(dxf_blocks_mode_t::kChosen);
    wizard.SetBlockAsPoint(1, false);
    expect_at(Convert().at(1)->origins[0].point, 50, 52);

    wizard.SetBlocksMode(dxf_blocks_mode_t::kObjects);
    const std::vector<rgn_t*> objects = Convert();
    EXPECT_EQ(objects.at(0)->comment, "");
    EXPECT_EQ(objects.at(1)->comment, "DOOR");
    expect_at(objects[1]->elements[0].points[1], 49, 54);

    wizard.SetPolylines(false);
    EXPECT_EQ(Convert().at(0)->comment, "HOUSE");
    wizard.SetBlocks(false);
    EXPECT_TRUE(Convert().empty());
}

TEST_F(DxfImport, AZScaleDoesNotMatterToAFlatDrawing) {
    std::string inserts;
    for (const char* z_scale : {"0", "2", "-1"})
        inserts += "0|INSERT|8|A|2|DOOR|10|5|20|5|41|2|43|" + std::string(z_scale) + "|";
    Open(DxfFile(inserts, DxfBlock("DOOR", kLine))).SetBlocksMode(dxf_blocks_mode_t::kObjects);
    const std::vector<rgn_t*> objects = Convert();
    ASSERT_EQ(objects.size(), 3u);
    for (const rgn_t* object : objects)
        EXPECT_EQ(object->elements[0].points, (points_t{{5, 5}, {7, 6}}));
}

TEST_F(DxfImport, APointOffTheEarthIsDroppedWithAWarning) {
    ClearLog();
    const std::string line = "0|LINE|8|A|10|1|20|1e39|11|2|21|2|";
    Open(DxfFile(line + "0|LWPOLYLINE|8|A|90|3|10|0|20|0|10|400|20|0|10|1|20|1|"));
    const std::vector<rgn_t*> objects = Convert();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->elements[0].points, (points_t{{2, 2}}));
    EXPECT_EQ(objects[1]->elements[0].points, (points_t{{0, 0}, {1, 1}}));
    // The drawing's own transformation has made a NaN of the X beside the infinite Y.
    EXPECT_PRED2(Contains, GetLogText(),
                 Format("WARNING (offset %Xh): Point (", static_cast<unsigned>(objects[0]->source_start)));
    EXPECT_PRED2(Contains, GetLogText(),
                 Format("WARNING (offset %Xh): Point (400, 0) is not on the earth. It will be ignored.",
                        static_cast<unsigned>(objects[1]->source_start)));
}

TEST_F(DxfImport, EqualTextsShareATypeUntilTheTypeSetChanges) {
    const std::string pond = "0|MTEXT|8|A|1|\x8F\xE0\xE3\xA4|";
    CDxfWizard& wizard = Open(DxfFile(pond + "0|TEXT|8|A|1|Mill|" + pond + kLine));
    wizard.TextTypes();
    wizard.SetOem(true);
    wizard.ResetTextTypes(0x6400);
    wizard.ResetPolylineTypes(0x06);
    ASSERT_EQ(wizard.TextTypes().in_order.size(), 2u);
    wizard.TextTypes().by_text.at("Пруд") = 0x6603;
    EXPECT_EQ(ConvertedTypes(), (std::vector{0x6603, 0x6400, 0x6603, 0x06}));
    EXPECT_EQ(Convert()[0]->label, "Пруд");
    EXPECT_TRUE(label_coding_t().IsOem());

    wizard.SetTypeSet(g_HoluxTypeSet);
    wizard.texts = false;
    EXPECT_EQ(ConvertedTypes(), std::vector{0});
}

TEST_F(DxfImport, ExponentsKeepALineNearGreenwich) {
    Open(ReadTestFile(SamplePath("import/dxf/greenwich_wgs84.dxf")));
    const points_t points = Convert().at(0)->elements[0].points;
    const float longitudes[] = {-0.01f, -0.00005f, 0.00003f, 0.01f};
    ASSERT_EQ(points.size(), std::size(longitudes));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_FLOAT_EQ(points[i].x, longitudes[i]);
}

TEST_F(DxfImport, BlocksThatMultiplyWithoutBoundAreRefused) {
    std::string blocks = DxfBlock("0", kLine);
    for (int depth = 1; depth <= 4; ++depth) {
        std::string inserts;
        for (int i = 0; i < 1000; ++i)
            inserts += "0|INSERT|8|A|2|" + std::to_string(depth - 1) + "|";
        blocks += DxfBlock(std::to_string(depth), inserts);
    }
    Open(DxfFile("0|INSERT|8|A|2|4|", blocks)).SetBlocksMode(dxf_blocks_mode_t::kObjects);
    EXPECT_THROW(wizard_->GetItems(), std::bad_alloc);
}

TEST(DxfAppearance, PaletteAndDashes) {
    const std::pair<int, uint32_t> colors[] = {{1, 0xFF0000},   {5, 0x0000FF},  {10, 0xFF0000},  {11, 0xFFAAAA},
                                               {50, 0xFFFF00},  {92, 0x00BD00}, {210, 0xFF00FF}, {250, 0x333333},
                                               {255, 0xFFFFFF}, {256, 0x000000}};
    for (const auto& [index, color] : colors)
        EXPECT_EQ(DxfPaletteColor(index), HexColor(color)) << index;

    using dashes_t = std::vector<dxf_dash_t>;
    const dxf_ltype_t dashed{.pattern_length = 2, .elements = {{false, 1}, {true, 1}}};
    EXPECT_EQ(LayOutDashes(dashed, 2, 60), (dashes_t{{0, 10}, {20, 30}, {40, 50}}));
    EXPECT_EQ(LayOutDashes(dashed, 4000000000, 60), (dashes_t{{0, 60}}));
    EXPECT_EQ(LayOutDashes({}, 2, 60), (dashes_t{{0, 60}}));
    EXPECT_EQ(LayOutDashes({.pattern_length = 1, .elements = {{false, 0}}}, 2, 60), dashes_t());
}

}  // namespace
