#include <gtest/gtest.h>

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
