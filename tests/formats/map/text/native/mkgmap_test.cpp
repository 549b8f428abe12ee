#include <gtest/gtest.h>

#include <regex>

#include "editing/mapops/restriction_commands.h"
#include "support/native/tools.h"
#include "support/test_files.h"
#include "support/test_maps.h"

TEST(TextSaver, MkgmapCompilesWhatIsSaved) {
    for (const char* name : {"map/town.mp", "map/town_rgn.mp"}) {
        const temp_folder_t folder;
        map_t map = LoadSampleMap(name);
        folder.Write("saved.mp", SaveToText(map));
        const std::string report =
            RunTool("cd " + ShellQuoted(folder.Path()) +
                    " && mkgmap --code-page=1251 --lower-case --route --mapname=70000001 saved.mp");
        EXPECT_FALSE(Contains(report, "SEVERE")) << report;
        EXPECT_TRUE(Contains(ReadTestFile(folder.Path("70000001.img")), "Тихий переулок")) << report;
    }
}

namespace {

// The turn restrictions that mkgmap takes into the routing of the map "map.mp" in the folder.
int CompiledRestrictions(const temp_folder_t& folder) {
    folder.Write("logging.properties",
                 "handlers=java.util.logging.ConsoleHandler\njava.util.logging.ConsoleHandler.level=ALL\n"
                 ".level=WARNING\nuk.me.parabola.imgfmt.app.net.level=INFO\n");
    const std::string report = RunTool("cd " + ShellQuoted(folder.Path()) +
                                       " && JAVA_TOOL_OPTIONS=-Dlog.config=logging.properties mkgmap --route "
                                       "--code-page=1251 --mapname=70000004 map.mp 2>&1");
    EXPECT_FALSE(Contains(report, "SEVERE")) << report;
    int count = 0;
    const std::regex added("polish added (\\d+) route restriction");
    for (auto match = std::sregex_iterator(report.begin(), report.end(), added); match != std::sregex_iterator();
         ++match)
        count += std::stoi((*match)[1]);
    return count;
}

int CompiledRestrictions(const std::string& text) {
    const temp_folder_t folder;
    folder.Write("map.mp", text);
    return CompiledRestrictions(folder);
}

std::string SavedDocument() {
    map_t copy;
    copy.CopyFrom(g_Map);
    return SaveToText(copy);
}

}  // namespace

// The compiler takes every restriction of the routable sample, of its saved copy, and of what each command that
// deletes or replaces roads leaves: all that the map saves. It cannot read the nodes of a road's further elements
// ("NodesN="), which trimming, slicing and joining make.
TEST(TextSaver, MkgmapRoutesTheRestrictionsThatAreSaved) {
    const std::string source = ReadTestFile(SamplePath("map/junctions.mp"));
    ASSERT_EQ(CompiledRestrictions(source), 11);
    ASSERT_EQ(CompiledRestrictions(ReadTestFile(SamplePath(kViaRoads))), 4);
    map_t map = LoadSampleMap("map/junctions.mp");
    EXPECT_EQ(CompiledRestrictions(SaveToText(map)), 11);
    std::vector<std::string> unjudged;
    for (const restriction_command_t& command : kRestrictionCommands) {
        SCOPED_TRACE(command.name);
        OpenJunctions(command);
        command.run();
        const std::string saved = SavedDocument();
        if (Contains(saved, "\nNodes") || !Contains(saved, "\nNod1=")) {
            unjudged.push_back(command.name);
            continue;
        }
        // It counts a restriction over a via road as two.
        const std::vector<std::string> turns = TurnsOf(saved);
        const auto over_via = std::ranges::count_if(turns, [](const std::string& turn) {
            return std::ranges::count(turn.substr(0, turn.find(' ')), ',') == 3;
        });
        EXPECT_EQ(CompiledRestrictions(saved), std::ssize(turns) + over_via) << command.name;
    }
    EXPECT_EQ(unjudged,
              (std::vector<std::string>{"trim outside", "slice", "join", "join a roundabout", "remove routing nodes"}));
}

// The routable benchmark city is a map that the compiler routes, with every restriction, as read and as saved.
TEST(TextSaver, MkgmapRoutesTheBenchmarkCity) {
    const temp_folder_t folder;
    RunTool("python3 " + ShellQuoted(SamplePath("../../tools/make-workload")) + " " + ShellQuoted(folder.Path()) +
            " roads && mv " + ShellQuoted(folder.Path("roads.mp")) + " " + ShellQuoted(folder.Path("map.mp")));
    EXPECT_EQ(CompiledRestrictions(folder), 1000);
    map_t map = LoadTestMap(folder.Path("map.mp"));
    EXPECT_EQ(CompiledRestrictions(SaveToText(map)), 1000);
}

// The compiler counts a restriction over a via road as two: it must take from each save what it takes from the file.
TEST(TextSaver, MkgmapTakesTheViaRoadsAndExceptionsThatAreSaved) {
    const std::string source = ReadTestFile(SamplePath("map/via_roads.mp"));
    ASSERT_EQ(CompiledRestrictions(source), 4);
    map_t map = MapFromText(source);
    const std::string saved = SaveToText(map);
    EXPECT_EQ(CompiledRestrictions(saved), 4);
    map_t again = MapFromText(saved);
    EXPECT_EQ(CompiledRestrictions(SaveToText(again)), 4);
}
