#include "editing/gps/links.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace {

TEST(SafeLinkTarget, AllowsWebAndMailAddresses) {
    for (const char* link : {"http://a.example/x.exe", "HTTPS://a.example", "ftp://a.example", "mailto:a@b.example"})
        EXPECT_EQ(SafeLinkTarget(link, ""), link);
    EXPECT_EQ(SafeLinkTarget("www.example.com", ""), "http://www.example.com");
    for (const char* link : {"", "notepad", "javascript:a.txt", "\\\\host\\share\\a.jpg", "mailto:a\" /run x"})
        EXPECT_EQ(SafeLinkTarget(link, ""), std::nullopt) << link;
}

TEST(SafeLinkTarget, AllowsOnlyExistingFilesThatCannotRun) {
    const temp_folder_t folder;
    const std::string photo = folder.Write("photo.jpg", "x");
    EXPECT_EQ(SafeLinkTarget("photo.jpg", PathFolder(photo)), FullPath(photo));
    EXPECT_EQ(SafeLinkTarget(photo, ""), FullPath(photo));
    EXPECT_EQ(SafeLinkTarget("missing.jpg", PathFolder(photo)), std::nullopt);
    for (const char* name : {"a.jpg.EXE", "a.bat", "a.vbs", "a.lnk", "a.url", "a.cmd.", "a.library-ms", "bare"}) {
        folder.Write(name, "x");
        EXPECT_EQ(SafeLinkTarget(name, PathFolder(photo)), std::nullopt) << name;
    }
}

}  // namespace
