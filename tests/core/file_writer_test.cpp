#include "core/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/log.h"
#include "support/test_files.h"
#include "support/test_host.h"

TEST(FileWriter, WritesRealsWithFixedDecimals) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {{1.5f, 2, "1.50"},      {-0.004f, 2, "-0.00"},        {12.3456f, 3, "12.346"},     {12.3f, 0, "12."},
                 {0.99999f, 3, "1.000"}, {37.123456f, 6, "37.123455"}, {150.00006f, 5, "150.00006"}};
    for (const auto& [value, decimals, text] : cases) {
        CMemoryOutput output;
        CFileWriter writer(output);
        writer.SetDecimals(decimals);
        writer.WriteFloat(value);
        EXPECT_TRUE(writer.Finish());
        EXPECT_EQ(output.Bytes(), text);
    }
}

TEST(FileWriter, KeepsOrderAndCountsAcrossItsBuffer) {
    CMemoryOutput output;
    CFileWriter writer(output);
    const std::string line(600, 'p');
    const std::string block(65537, '\n');
    writer.WriteUInt(UINT32_MAX);
    writer.Printf("%s\r\n", line.c_str());
    writer.Write(block);
    writer.WriteRepeat(65536, 'r');
    writer.WriteHex(0xFF);
    const uint32_t end = writer.Total();
    writer.Seek(1);
    writer.PutU16(0x4241);
    EXPECT_EQ(writer.Total(), 3u);

    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(output.Bytes() == "4AB4967295" + line + "\r\n" + block + std::string(65536, 'r') + "ff");
    EXPECT_EQ(end, output.Bytes().size());
    EXPECT_EQ(writer.Line(), 2);
}

TEST(FileWriter, RemembersAFailureThroughLaterWrites) {
    CLimitedOutput output(4);
    CFileWriter writer(output);
    writer.Write("too long");
    writer.Flush();
    writer.Write("fits");
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(GetLogText().starts_with("WARNING: Write error: 0x"));
    EXPECT_EQ(g_TestHost.boxes,
              std::vector<std::string>{"File has been written partialy.\nThis may be caused by disk overflow."});
}

TEST(AtomicFile, ReplacesItsTargetOnlyWhenCommitted) {
    const temp_folder_t folder;
    const std::string path = folder.Write("map.mp", "old");
    {
        CAtomicFile abandoned(path);
        CAtomicFile committed(path);
        EXPECT_TRUE(abandoned.Write("lost") && committed.Write("new"));
        EXPECT_EQ(ReadTestFile(path), "old");
        EXPECT_TRUE(committed.Commit());
    }
    EXPECT_EQ(ReadTestFile(path), "new");
    EXPECT_EQ(ListFiles(folder.Path(), "tmp"), std::vector<std::string>{});
}

TEST(AtomicFile, FailsWhereItCannotWrite) {
    const temp_folder_t folder;
    std::filesystem::create_directory(folder.Path("folder"));
    for (const char* name : {"missing/map.mp", "folder", ""}) {
        CAtomicFile file(folder.Path(name));
        EXPECT_FALSE(file.Write("x") && file.Commit()) << name;
    }
    EXPECT_EQ(ListFiles(folder.Path(), "tmp"), std::vector<std::string>{});
}
