#include <gtest/gtest.h>

#include "core/log.h"
#include "core/progress.h"
#include "import/dxf/dxf_loader.h"
#include "import/dxf/dxf_sections.h"
#include "import/dxf/dxf_texts.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

std::string FileOf(const std::string& sections) {
    return DxfLines(sections + "0|EOF|");
}

std::string TableFile(const std::string& name, const std::string& entry) {
    return FileOf(DxfSection("TABLES", "0|TABLE|2|" + name + "|0|" + name + "|" + entry + "0|ENDTAB|"));
}

std::string ObjectFile(const std::string& object) {
    return FileOf(kDxfTables + DxfSection("OBJECTS", object));
}

load_result_t Read(const std::string& file) {
    ClearLog();
    dxf_drawing_t drawing;
    return ReadDxfDrawing(file, drawing);
}

TEST(DxfProbe, WantsASectionFirstAndLogsNothing) {
    const CDxfLoader loader;
    EXPECT_TRUE(loader.Probe("999\r\nmade by hand\r\n  0\r\n   SECTION  \r\n"));
    for (const char* other : {"", "0\nEOF\n", "[IMG ID]\n", "40000\nSECTION\n", "AutoCAD Binary DXF\r\n\x1A"})
        EXPECT_FALSE(loader.Probe(other)) << other;
    EXPECT_TRUE(IsLogEmpty());
}

TEST(DxfPairs, SkipCommentsAndBracesAndKeepRawBlanks) {
    const std::string text = DxfLines("  -5|x|999|hello|102|{APP|0|hidden|102|}|102|plain|1000|  raw \r|1|  text \r|");
    dxf_cursor_t in(text);
    for (const auto& [code, value] : {std::pair{-5, "x"}, {102, "plain"}, {1000, "  raw"}, {1, "text"}}) {
        const dxf_pair_t pair = in.ReadDxfPair();
        EXPECT_EQ(pair.code, code);
        EXPECT_EQ(pair.value, value);
    }
    EXPECT_PRED2(Contains, GetLogText(), "Map comment: hello");
    for (const auto& [value, number] : {std::pair{"-5e-05", -5e-5}, {"1.5E+3", 1500}, {"2e", 2}, {"0e999", 0}})
        EXPECT_NEAR(dxf_pair_t{.value = value}.Real(""), number, std::abs(number) * 1e-7) << value;
}

TEST(DxfReading, RefusesFaultyFilesAndSaysWhy) {
    const std::string point = "0|POINT|8|A|";
    const std::pair<std::string, const char*> cases[] = {
        {"0\nSECTION\nname\n", "(offset Ah): Bad tag string."},
        {"40000\nx\n", "Tag value: 40000 is too large."},
        {DxfLines(kDxfTables), "Unexpected end of file."},
        {FileOf("5|x|"), "Unexpected tag: 5 outside any section."},
        {FileOf("0|SECTION|3|x|"), "Unexpected tag: 3 as the section name."},
        {FileOf("0|LINE|"), "Unexpected control tag: LINE."},
        {FileOf(kDxfTables + DxfSection("ENTITIES", point) + kDxfTables), "Unexpected control tag: TABLES."},
        {FileOf(kDxfTables + DxfSection("ENTITIES", point) + DxfSection("BLOCKS", "")), "control tag: BLOCKS."},
        {FileOf(DxfSection("HEADER", "70|1|")), "Unexpected tag 70: 1."},
        {FileOf(DxfSection("CLASSES", "1|x|")), "Unexpected tag 1: x."},
        {FileOf(DxfSection("TABLES", "70|1|")), "Unexpected tag 70: 1."},
        {FileOf(DxfSection("TABLES", "0|TABLE|5|1|")), "Missing tag 2 (table name)."},
        {TableFile("BLOCK_RECORD", "5|zz|"), "Can't recognize handle."},
        {TableFile("LAYER", "2|A|370||"), "Can't recognize line width."},
        {TableFile("LAYER", "2|A|6|WAVY|"), "Unknown line type WAVY for the layer A."},
        {TableFile("LTYPE", "73|2|49|1|49|1|49|1|"), "Elements count doesn't match."},
        {ObjectFile("0|DICTIONARY|5|C|350|D|"), "Unexpected tag 350: D."},
        {ObjectFile("0|MLINESTYLE|5|C|71|1|49|0.5|6|WAVY|"), "Unknown line type WAVY."},
        {ObjectFile("0|MLINESTYLE|5|C|71|1|49|0.5|62|x|"), "Can't recognize style element color."},
        {FileOf(DxfSection("ENTITIES", point)), "Unknown layer A."},
        {DxfFile("0|POINT|10|1|"), "Layer not defined for the graphic object."},
        {DxfFile("0|LINE|8|A|31|0.001|"), "3d dxf files are not supported."},
        {DxfFile("0|HATCH|8|A|230|-1|"), "3d dxf files are not supported."},
        // A Z scale of 2 is taken, as Z is 0 in every flat drawing; only one that is no number is refused.
        {DxfFile("0|INSERT|8|A|43|2|43|x|"), "Can't recognize scale Z."},
        {DxfFile("0|TRACE|8|A|23|x|"), "Can't recognize coordinate Y4."},
        {DxfFile(point + "10|1e999|"), "Can't recognize coordinate X."},
        {DxfFile("0|LWPOLYLINE|8|A|90|2|10|1|"), "Vertexes count doesn't match."},
        {DxfFile("0|LWPOLYLINE|8|A|90|2|10|1|10|2|0|LWPOLYLINE|8|A|20|1|"), "Waiting for vertex X."},
        {DxfFile("0|SPLINE|8|A|72|2|40|0|"), "Knots count doesn't match."},
        {DxfFile("0|SPLINE|8|A|21|0|"), "Waiting for fit point X."},
        {DxfFile("", "0|BLOCK|0|ENDBLK|"), "Block without name."},
        {DxfFile("0|INSERT|8|A|2|X|"), "Reference to the unknown block X."},
        {DxfFile("", DxfBlock("X", "0|INSERT|8|A|2|X|")), "BLOCK-INSERT loop."},
        {DxfFile("", DxfBlock("X", "0|INSERT|8|A|2|Y|") + DxfBlock("Y", "0|INSERT|8|A|2|X|")), "BLOCK-INSERT loop."},
    };
    for (const auto& [file, message] : cases) {
        EXPECT_EQ(Read(file), load_result_t::kFailed) << message;
        EXPECT_PRED2(Contains, GetLogText(), message);
    }
}

TEST(DxfReading, GoesOnAfterAWarning) {
    const std::pair<std::string, const char*> cases[] = {
        {FileOf(DxfSection("ACDSDATA", "70|2|0|ACDSSCHEMA|")), "Unknown section: ACDSDATA."},
        {FileOf(DxfSection("CLASSES", "0|CLASS|91|x|")), "Can't recognize class instance count."},
        {TableFile("LAYER", "2|A|6|CONTINUOUS|62|300|"), "Unknown layer color 300."},
        {TableFile("LAYER", "2|A|6|CONTINUOUS|370|-3|"), "Line width is negative"},
        {ObjectFile("0|MLINESTYLE|5|C|62|999|"), "Unknown style fill color 999."},
        {DxfFile("0|POINT|8|Z|370|-1|"), "Unknown layer Z was reset to layer A."},
        {DxfFile("0|POINT|8|A|62|257|"), "Unknown object color 257."},
        {DxfFile("0|CIRCLE|8|A|40|-2.5|"), "Radius can't be negative."},
        {DxfFile("0|TEXT|8|A|1|  |"), "Empty text can't be visible."},
        {DxfFile("0|LWPOLYLINE|8|A|90|1|10|1|"), "Empty LWPOLYLINE - ignored."},
        {DxfFile("0|SPLINE|8|A|"), "Empty SPLINE - ignored."},
    };
    for (const auto& [file, message] : cases) {
        EXPECT_EQ(Read(file), load_result_t::kLoaded) << message;
        EXPECT_PRED2(Contains, GetLogText(), message);
    }
}

TEST(DxfReading, PassesOverWhatCadProgramsAdd) {
    const std::string owner = "102|{ACAD_REACTORS|330|C|102|}|330|C|";
    const std::string extended = "1001|APP|1002|{|1000||1010|9|1020|9|1030|9|1005|0|1002|}|";
    const std::string file = FileOf(
        DxfSection("HEADER", "9|$EXTMIN|10|1e+20|20|1e+20|30|1e+20|9|$PROJECTNAME|1||9|$CELWEIGHT|370|-1|") +
        DxfSection("CLASSES", "0|CLASS|1|SUN|2|AcDbSun|3|SCENEOE|90|1153|91|0|280|0|281|0|") +
        DxfSection("TABLES",
                   "0|TABLE|2|VPORT|5|8|70|1|0|VPORT|2|*Active|36|1.0|0|ENDTAB|"
                   "0|TABLE|2|LTYPE|0|LTYPE|2|Gas|72|65|73|2|40|0.7|49|0.5|74|0|49|-0.2|74|2|9|GAS|0|ENDTAB|"
                   "0|TABLE|2|LAYER|102|{ACAD_XDICTIONARY|360|1F|102|}|0|LAYER|5|10|2|0|62|     7|6|GAS|0|ENDTAB|"
                   "0|TABLE|2|DIMSTYLE|71|1|340|27|0|DIMSTYLE|105|27|2|Standard|5||6||0|ENDTAB|") +
        DxfSection("BLOCKS", "0|BLOCK|5|20|8|0|2|*Model_Space|70|0|30|0.0|3|*Model_Space|1||0|ENDBLK|5|21|8|0|") +
        DxfSection("ENTITIES", "0|LINE|5|A1|" + owner + "8|0|6|ByBlock|370|    -2|39|5|10|1|20|2|30|-0.0|11|3|21|4|" +
                                   extended + "0|POLYLINE|8|0|66|1|0|VERTEX|8|0|10|9|20|9|30|9|0|SEQEND|8|0|") +
        DxfSection("OBJECTS", "0|DICTIONARY|5|D|" + owner + "3|A|350|E|3|B|360|F|0|XRECORD|5|F|102|DISPLAYNAME|62|-1|" +
                                  "0|MLINESTYLE|5|18|2|STANDARD|3||62|256|71|1|49|-0.5|62|256|6|BYLAYER|") +
        DxfSection("THUMBNAILIMAGE", "90|2|310|2800|"));
    dxf_drawing_t drawing;
    ASSERT_EQ(ReadDxfDrawing(file, drawing), load_result_t::kLoaded) << GetLogText();
    EXPECT_TRUE(IsLogEmpty()) << GetLogText();
    EXPECT_EQ(drawing.Bounds(), (rect_t{1, 2, 3, 4}));
}

TEST(DxfReading, BoundsHoldAllGeometryAndNothingElse) {
    const std::string blocks = DxfBlock("OUTER", "0|INSERT|8|A|2|INNER|10|1000|20|1000|41|2|") +
                               DxfBlock("INNER", "10|10|0|LINE|8|A|10|11|11|12|21|3|") + DxfBlock("EMPTY", "");
    const std::pair<const char*, rect_t> cases[] = {
        {"", {}},
        {"0|HATCH|8|A|0|SPLINE|8|A|0|INSERT|8|A|2|EMPTY|0|POINT|8|A|10|7500000|20|900|", {7500000, 900, 7500000, 900}},
        {"0|ARC|8|A|10|500|20|600|40|-5|50|0|51|10|", {495, 595, 505, 605}},
        {"0|ELLIPSE|8|A|10|500|20|600|11|0|21|10|40|0.5|", {495, 590, 505, 610}},
        {"0|SPLINE|8|A|73|2|74|1|10|300|20|400|10|301|20|402|11|9|21|9|", {300, 400, 301, 402}},
        {"0|INSERT|8|A|2|OUTER|20|500|", {1002, 1500, 1004, 1503}},
        {"0|MTEXT|8|A|10|300|20|400|1|x|101|Embedded Object|70|1|10|1|20|0|11|300|21|400|", {300, 400, 300, 400}},
    };
    for (const auto& [entities, bounds] : cases) {
        const std::string file = DxfFile(entities, blocks);
        dxf_drawing_t drawing;
        ASSERT_EQ(ReadDxfDrawing(file, drawing), load_result_t::kLoaded) << GetLogText();
        EXPECT_EQ(drawing.Bounds(), bounds) << entities;
    }
}

TEST(DxfReading, ACancelIsNoError) {
    g_TestHost.on_progress = [](int percent) { g_CancelFlag = percent > 0; };
    EXPECT_EQ(Read(DxfFile("0|INSERT|8|A|2|X|")), load_result_t::kInterrupted);
    EXPECT_TRUE(IsLogEmpty());
    g_CancelFlag = false;
}

}  // namespace
