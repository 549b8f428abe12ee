// What no journey can reach: these tests run the program in their own process, with its history and formats at hand.
#include "shell/document_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/exception_guard.h"
#include "shell/memory_reserve.h"
#include "shell/menus.h"
#include "shell/program.h"
#include "shell/view/detail_levels.h"
#include "support/test_files.h"
#include "support/test_maps.h"
#include "support/win/full_memory.h"

namespace {

// Presses a button of each dialog that comes up, after asking the main window to close.
class intruder_t {
public:
    explicit intruder_t(int button) {
        button_ = button;
        dialogs = 0;
    }
    ~intruder_t() { KillTimer(nullptr, timer_); }

    static inline int dialogs = 0;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        const HWND dialog = FindWindowA("#32770", nullptr);
        if (!IsWindowVisible(dialog) || std::exchange(answered_, dialog) == dialog)
            return;
        ++dialogs;
        SendMessageA(g_MainWindow, WM_CLOSE, 0, 0);
        PostMessageA(dialog, WM_COMMAND, button_, 0);
    }

    static inline int button_ = 0;
    static inline HWND answered_ = nullptr;
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

// Presses OK in every message box, and keeps their texts.
class box_reader_t {
public:
    box_reader_t() { texts.clear(); }
    ~box_reader_t() { KillTimer(nullptr, timer_); }

    static inline std::vector<std::string> texts;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowA("#32770", nullptr);
        if (!IsWindowVisible(box) || std::exchange(answered_, box) == box)
            return;
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        texts.emplace_back(text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }

    static inline HWND answered_ = nullptr;
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

// A routable map of two million nodes, the town and a million roads.
constexpr int kMillion = 1'000'000;

class CCrashingLoader : public CMapLoader {
public:
    bool Probe(std::string_view) const override { return true; }
    load_result_t Load(std::string_view, const std::string&, map_t&) override { __builtin_trap(); }
};

class DocumentCommands : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.Start(GetModuleHandleA(nullptr), SW_SHOW));
        Load("map/town.mp", true);
    }

    static void Load(const char* sample, bool replace) {
        EXPECT_TRUE(OpenMapFile(SamplePath(sample), replace));
        WaitForLoadThread();
    }

    CProgram program_;
};

}  // namespace

TEST_F(DocumentCommands, TheLevelMenuAndTheChosenLevelFollowTheHistory) {
    const auto has_item = [](int level) {
        return GetMenuState(GetLevelsMenu(), IDM_LEVEL_FIRST + level, 0) != UINT_MAX;
    };
    InsertLevel(1);
    EXPECT_TRUE(has_item(4) && SetCurrentLevel(3));

    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_UNDO, 0);
    EXPECT_FALSE(has_item(4));
    EXPECT_EQ(GetCurrentLevel(), kAutomaticLevel);

    SetCurrentLevel(2);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_REDO, 0);
    EXPECT_TRUE(has_item(4));
    EXPECT_EQ(GetCurrentLevel(), 2);
}

TEST_F(DocumentCommands, ClosingDoesNotWaitForALoadThatWaitsForAnAnswer) {
    ChangeMapHeader({});
    const int objects = g_Map.CountCreated();
    const intruder_t intruder(IDNO);
    Load("map/shops.mp", false);
    EXPECT_EQ(intruder.dialogs, 1);
    EXPECT_TRUE(IsWindow(g_MainWindow) && CanUndo() && !g_Busy);
    EXPECT_EQ(g_Map.CountCreated(), objects);
}

TEST_F(DocumentCommands, TheProgramGoesOnAfterALoaderHasCrashed) {
    const file_type_t crashing[] = {
        {.loader = []() -> std::unique_ptr<CMapLoader> { return std::make_unique<CCrashingLoader>(); },
         .extension_list = "mp"}};
    const int objects = g_Map.CountCreated();
    const auto formats = std::exchange(g_FileTypes, crashing);
    const intruder_t intruder(IDOK);
    Load("map/town.mp", false);
    g_FileTypes = formats;
    EXPECT_EQ(intruder.dialogs, 1);
    EXPECT_NE(GetLogText().find("WARNING: Internal error."), std::string::npos);

    Load("map/town.mp", false);
    EXPECT_EQ(g_Map.CountCreated(), 2 * objects);
}

TEST_F(DocumentCommands, ASaveFindsRoomWhenTheRestOfTheAddressSpaceIsFull) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    ChangeMapHeader({});
    const temp_folder_t folder;
    const std::string path = folder.Path("saved.mp");
    const box_reader_t boxes;
    bool saved = false;
    {
        const full_address_space_t full(/*heap_too=*/true);
        saved = SaveMap(*FindNativeSaver(), path);
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(box_reader_t::texts, std::vector<std::string>());
    EXPECT_FALSE(g_MapModified);
    // All of the map, as a save with room to spare writes it.
    ASSERT_TRUE(SaveMap(*FindNativeSaver(), folder.Path("again.mp")));
    EXPECT_EQ(ReadTestFile(path), ReadTestFile(folder.Path("again.mp")));
    EXPECT_GT(g_SaveReserve.Size(), 0u);
}

// With the address space and the heap full, running out of memory is thrown and caught, and the box says so.
TEST_F(DocumentCommands, MemoryThatRunsOutInAFullHeapIsToldOfAndTheProgramGoesOn) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    const box_reader_t boxes;
    bool caught = false;
    {
        const full_address_space_t full(/*heap_too=*/true);
        try {
            const std::vector<char> block(3 << 20);
        } catch (const COutOfMemory&) {
            caught = true;
        }
        GuardCallback([] { const std::vector<char> block(3 << 20); });
    }
    EXPECT_TRUE(caught);
    ASSERT_EQ(box_reader_t::texts.size(), 1u);
    EXPECT_EQ(box_reader_t::texts[0].substr(0, 48), "Not enough free memory:\n 3.000 MB are requested.");
}

TEST_F(DocumentCommands, ARoutableMapSavesAgainAndAgainWhereTheRestIsTakenAgainEachTime) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    AddRoads(kMillion);
    const size_t objects = g_Map.CountCreated(), nodes = g_Map.rg_nodes.size();
    const temp_folder_t folder;
    g_DocumentFormat = FindNativeSaver();
    // Named before the address space is full; a name of the same length takes no memory.
    const std::vector<std::string> files = {folder.Path("0.mp"), folder.Path("1.mp"), folder.Path("2.mp")};
    g_DocumentPath = files[0];
    {
        const box_reader_t boxes;
        // What each failing command leaves: the rest of the address space taken, and that of the heap.
        std::optional<full_address_space_t> full;
        for (int save = 0; save < 3; ++save) {
            g_MapModified = true;
            g_DocumentPath = files[save];
            if (full)
                full->TakeTheRest(/*heap_too=*/true);
            else
                full.emplace(/*heap_too=*/true);
            SendMessageA(g_MainWindow, WM_COMMAND, IDM_FILE_SAVE, 0);
            EXPECT_EQ(box_reader_t::texts, std::vector<std::string>()) << "save " << save + 1;
            EXPECT_FALSE(g_MapModified) << "save " << save + 1;
            EXPECT_EQ(g_SaveReserve.Size(), 32u << 20) << "save " << save + 1;
        }
    }
    ExpectWholeRoutableMap(files[0], objects, nodes);
    for (const std::string& file : files)
        EXPECT_TRUE(ReadTestFile(file) == ReadTestFile(files[0])) << file;
}

// Where a save could not have its reserve back, as when it left records in the map at the edge, the next command
// takes it again before it runs, and so before it can take the rest itself.
TEST_F(DocumentCommands, AReserveThatCameBackShortIsTakenAgainBeforeTheNextCommand) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    {
        full_address_space_t full(/*heap_too=*/false);
        const reserve_released_t save(g_SaveReserve);
        full.TakeTheRest(/*heap_too=*/false);
    }
    ASSERT_LT(g_SaveReserve.Size(), 32u << 20);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_UNDO, 0);
    EXPECT_EQ(g_SaveReserve.Size(), 32u << 20);
}

// The records would take 72 MB, more than is kept for a save: it says so, and leaves the map to be saved once there
// is room.
TEST_F(DocumentCommands, ASaveThatFindsNoRoomSaysSoAndLeavesTheMapAndTheProgram) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    AddRoads(kMillion, /*records=*/false);
    g_MapModified = true;
    const size_t objects = g_Map.CountCreated(), nodes = g_Map.rg_nodes.size();
    const temp_folder_t folder;
    const std::string path = folder.Path("roads.mp");
    {
        const box_reader_t boxes;
        const full_address_space_t full(/*heap_too=*/true);
        EXPECT_FALSE(SaveMap(*FindNativeSaver(), path));
        ASSERT_EQ(box_reader_t::texts.size(), 1u);
        double requested = 0;
        EXPECT_EQ(std::sscanf(box_reader_t::texts[0].c_str(), "Not enough free memory:\n %lf MB", &requested), 1);
        // It names what the records take, and not the small block that failed.
        EXPECT_GE(requested * (1 << 20), 1e6 * sizeof(rgn_extra_t)) << box_reader_t::texts[0];
        EXPECT_TRUE(g_MapModified);
    }
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(SaveMap(*FindNativeSaver(), path));
    ExpectWholeRoutableMap(path, objects, nodes);
}

TEST_F(DocumentCommands, AnAddWhoseThreadFindsNoRoomSaysThatMemoryRanOut) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    const int objects = g_Map.CountCreated();
    const box_reader_t boxes;
    bool started = true;
    {
        const full_address_space_t full(/*heap_too=*/false);
        started = OpenMapFile(SamplePath("map/shops.mp"), false);
    }
    EXPECT_FALSE(started);
    EXPECT_FALSE(g_Busy);
    ASSERT_EQ(box_reader_t::texts.size(), 1u);
    EXPECT_EQ(box_reader_t::texts[0].substr(0, 48), "Not enough free memory:\n 2.000 MB are requested.");
    EXPECT_EQ(g_Map.CountCreated(), objects);
}
