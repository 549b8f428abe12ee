#include "formats/map/compiler/compiler_export.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/document/load_request.h"
#include "editing/document/save_document.h"
#include "formats/map/compiler/compiler_report.h"
#include "formats/map/file_types.h"
#include "support/test_files.h"
#include "support/test_host.h"

TEST(CompilerExport, RunsOnlyOnASavedGarminMap) {
    const char* save_first = "Please save the map in Polish format before export.";
    const struct {
        void (*change)();
        std::vector<std::string> boxes;
        size_t runs = 0;
    } cases[] = {
        {[] {}, {}, 1},
        {[] { g_TestHost.save_path.reset(); }, {}},
        {[] { g_MapModified = true; }, {save_first}},
        {[] { g_DocumentFormat = nullptr; }, {save_first}},
        {[] { g_DocumentFormat = FindSaverById("garmin-img"); }, {save_first}},
        {[] { g_Map.type_set = &g_HoluxTypeSet; }, {"The type set of the map is not 'Garmin'."}},
        {[] { g_Map.no_header = true; },
         {"The map has no header data or zoom levels.\nPlease check settings in 'File | Map Properties'."}},
    };
    for (const auto& [change, boxes, runs] : cases) {
        g_Map.Clear();
        g_MapModified = false;
        ASSERT_TRUE(load_request_t({SamplePath("map/town.mp")}, true).Run());
        g_TestHost = {.save_path = "town.img"};
        change();
        ExportDocument(*FindSaverById("cgpsmapper"));
        EXPECT_EQ(g_TestHost.boxes, boxes);
        EXPECT_EQ(g_TestHost.compiler_commands.size(), runs);
    }
}

TEST(CompilerExport, TellsTheElapsedTimeOrWhereToReportAFailure) {
    ReportCompilerExit(0, 3'723'459);
    ReportCompilerExit(3, 1'000);
    EXPECT_EQ(g_TestHost.boxes.at(0), "Export is complete!\nElapsed time: 01h:02m:03.45s\n");
    EXPECT_EQ(g_TestHost.boxes.at(1),
              "cgpsmapper.exe has terminated with error code 3.\n\n"
              "(Please report the problem to the developer of cgpsmapper.exe: http://example.org/compiler/)");
}

TEST(CompilerReport, ActsAsAConsole) {
    const std::pair<const char*, const char*> cases[] = {
        {"10%\r20%\r30%\n", "30%\r\n"},
        {"one\r\ntwo\vthree\f", "one\r\ntwo\r\nthree\r\n"},
        {"a\nlong line\rxy", "a\r\nxy"},
        {"abc\b\bd", "ad"},
        {"a\n\bb", "a\r\nb"},
        {"abc\r\b\n", "abc\r\n"},
        {"a\ab", "ab"},
    };
    for (const auto& [output, text] : cases) {
        compiler_report_t report;
        EXPECT_EQ(report.Write(output), std::string_view(text) == "ab");
        EXPECT_EQ(report.Text(), text);
    }
}

TEST(CompilerReport, DropsTheOldestOutput) {
    compiler_report_t report;
    report.Write(std::string(65515, 'a') + "\nb");
    EXPECT_EQ(report.Text().size(), 65518u);
    report.Write("c\rd");
    EXPECT_EQ(report.Text(), std::string(65515 - 4095, 'a') + "\r\nd");
    report.Write(std::string(200'000, 'e') + "\rf");
    EXPECT_EQ(report.Text(), "f");
}

TEST(CompilerReport, LinesNamePlacesInTheSource) {
    const std::pair<const char*, const char*> cases[] = {
        {"x.mp(120): error (7)\r\n", "x.mp 120"},
        {"x (2).mp(7) : warning", "x (2).mp 7"},
        {"C:\\x.mp(120): error", ""},
        {"x.mp(0): error", ""},
        {"x.mp(120) error", ""},
        {"x.mp(120): \r\n", ""},
    };
    for (const auto& [line, expected] : cases) {
        const std::optional<source_place_t> place = ParseReportLine(line);
        EXPECT_EQ(place ? place->file + " " + std::to_string(place->line) : "", expected) << line;
    }
}
