#include <gtest/gtest.h>

#include <thread>

#include "core/map.h"
#include "formats/map/load_map_file.h"
#include "support/test_files.h"

namespace {

int Recurse(int depth) {
    volatile char frame[512] = {};
    return depth < 0 ? 0 : Recurse(depth + 1) + frame[0];
}

// The file's one word says how it crashes.
class CCrashingLoader : public CMapLoader {
public:
    bool Probe(std::string_view) const override { return true; }

    load_result_t Load(std::string_view word, const std::string&, map_t&) override {
        volatile int zero = 0;
        volatile int seven = 7;
        volatile int* volatile nowhere = reinterpret_cast<int*>(0x10);
        if (word == "write")
            *nowhere = 1;
        if (word == "read")
            zero = *nowhere;
        if (word == "divide")
            zero = seven / zero;
        if (word == "trap")
            __builtin_trap();
        if (word == "recurse")
            Recurse(0);
        return load_result_t::kCancelled;
    }
};

constexpr file_type_t kFormats[] = {
    {.loader = []() -> std::unique_ptr<CMapLoader> { return std::make_unique<CCrashingLoader>(); },
     .extension_list = "crash"},
};

}  // namespace

TEST(CrashGuard, ALoaderThatCrashesFailsWithAReportAndTheNextOneRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"write", "caused access violation.\r\nAttempt to write to [0x00000010] which is illegal address."},
        {"read", "Attempt to read to [0x00000010]"},
        {"divide", "caused divide by zero (integer)."},
        {"trap", "caused illegal instruction."},
        {"recurse", "caused stack overlow."},
        {"recurse", "caused stack overlow."},
    };
    const temp_folder_t folder;
    const auto formats = std::exchange(g_FileTypes, kFormats);
    const auto load = [&](const char* word) {
        ClearLog();
        map_t map;
        return LoadMapFile(folder.Write("file.crash", word), map).result;
    };
    std::thread([&] {
        for (const auto& [word, report] : cases) {
            EXPECT_EQ(load(word), load_result_t::kFailed) << word;
            EXPECT_TRUE(GetLogText().starts_with("WARNING: Internal error."));
            EXPECT_NE(GetLogText().find(report), std::string::npos) << GetLogText();
        }
        EXPECT_EQ(load("sound"), load_result_t::kCancelled);
        EXPECT_TRUE(IsLogEmpty());
    }).join();
    g_FileTypes = formats;
}
