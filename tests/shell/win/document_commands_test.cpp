// What no journey can reach: these tests run the program in their own process, with its history and formats at hand.
#include "shell/document_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

#include "automation/application.h"
#include "automation/com_object.h"
#include "core/document.h"
#include "core/format.h"
#include "core/host.h"
#include "core/log.h"
#include "core/out_of_memory.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "platform/memory.h"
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

class CFailingLoader : public CMapLoader {
public:
    bool Probe(std::string_view) const override { return true; }
    load_result_t Load(std::string_view, const std::string&, map_t&) override { return load_result_t::kFailed; }
};

// Closes each dialog that comes up, and keeps the thread that owns the last one.
class owner_reader_t {
public:
    owner_reader_t() { owner = 0; }
    ~owner_reader_t() { KillTimer(nullptr, timer_); }

    static inline DWORD owner = 0;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        const HWND dialog = FindWindowA("#32770", nullptr);
        if (!IsWindowVisible(dialog))
            return;
        owner = GetWindowThreadProcessId(dialog, nullptr);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }

    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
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
// takes it again before it runs, and so before it can take the rest itself; so does a script's call.
TEST_F(DocumentCommands, AReserveThatCameBackShortIsTakenAgainBeforeTheNextCommandOrCall) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    const auto root = CreateComRoot();
    com_ptr_t<IApplication> application;
    ASSERT_EQ(root->QueryInterface(IID_PPV_ARGS(application.Receive())), S_OK);
    const unique_handle_t<BSTR, SysFreeString> shops(SysAllocString(ToWide(SamplePath("map/shops.mp")).c_str()));
    const struct {
        const char* way;
        std::function<void()> run;
    } ways[] = {
        {"a menu command", [] { SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_UNDO, 0); }},
        {"a script's Open", [&] { EXPECT_EQ(application->Open(shops, VARIANT_TRUE, VARIANT_TRUE), S_OK); }},
        {"a script's FileName",
         [&] {
             BSTR name = nullptr;
             EXPECT_EQ(application->get_FileName(&name), S_OK);
             SysFreeString(name);
         }},
    };
    for (const auto& [way, run] : ways) {
        {
            full_address_space_t full(/*heap_too=*/false);
            const reserve_released_t save(g_SaveReserve);
            full.TakeTheRest(/*heap_too=*/false);
        }
        ASSERT_LT(g_SaveReserve.Size(), 32u << 20) << way;
        run();
        EXPECT_EQ(g_SaveReserve.Size(), 32u << 20) << way;
    }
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

// A block of 3 MB, which a full heap cannot give.
void FailForWantOfMemory() {
    const std::vector<char> block(3 << 20);
}

// Takes what room there is, and fails at the edge, as a large load does.
class CFillingLoader : public CMapLoader {
public:
    bool Probe(std::string_view) const override { return true; }
    load_result_t Load(std::string_view, const std::string&, map_t&) override {
        std::vector<std::unique_ptr<char[]>> blocks;
        blocks.reserve(1 << 16);
        for (;;)
            blocks.push_back(std::make_unique_for_overwrite<char[]>(64 << 10));
    }
};

// Lets the main thread's messages and boxes come while another thread works, and then those that its work sent on the
// way, as the main window's activation when a box of that thread closes: so what they do belongs to that work.
void WaitFor(HANDLE thread_or_event) {
    const auto dispatch = [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    };
    while (MsgWaitForMultipleObjects(1, &thread_or_event, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        dispatch();
    dispatch();
}

// A thread of the program, started while there was room, that does each piece of work that it is given inside a
// guard, as a receiver's thread does its own.
class worker_t {
public:
    worker_t() : thread_(StartThread([this] { Serve(); })) {}
    ~worker_t() {
        work_ = nullptr;
        SetEvent(given_);
        WaitFor(thread_);
    }

    void Run(void (*work)()) {
        work_ = work;
        SetEvent(given_);
        WaitFor(done_);
    }

private:
    void Serve() {
        for (WaitForSingleObject(given_, INFINITE); work_; WaitForSingleObject(given_, INFINITE)) {
            GuardCallback(work_);
            SetEvent(done_);
        }
    }

    handle_holder_t given_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    handle_holder_t done_{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    void (*work_)() = nullptr;
    handle_holder_t thread_;
};

void RunOnTheMainWindow(const std::function<void()>& work) {
    SendMessageA(g_MainWindow, kRunTaskMessage, 0, reinterpret_cast<LPARAM>(&work));
}

// The failure has its box. The main thread's own work that comes in meanwhile finds the heap as full, and may fail and
// say so too: the main window, active again once a box of another thread has closed, brings its menus up to date, and
// the name of a recent file in a deep folder takes a block larger than any that the heap's slabs hold.
bool BoxesSayThatMemoryRanOut() {
    const std::vector<std::string>& texts = box_reader_t::texts;
    return std::ranges::any_of(texts,
                               [](const std::string& text) {
                                   return text.starts_with("Not enough free memory:\n 3.000 MB are requested.");
                               }) &&
           std::ranges::all_of(texts,
                               [](const std::string& text) { return text.starts_with("Not enough free memory:\n"); });
}

// Each failure frees what it had taken, and the rest is taken again, as the work that failed may have taken it: the
// room for the throw and its report must be back in hand before the next work comes in, whichever way it comes.
TEST_F(DocumentCommands, FailureAfterFailureInAFullHeapIsToldOnEveryWayInAndTheMapThenSavesWhole) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    const file_type_t filling[] = {
        {.loader = []() -> std::unique_ptr<CMapLoader> { return std::make_unique<CFillingLoader>(); },
         .extension_list = "mp"}};
    worker_t worker;
    const struct {
        const char* way;
        std::function<void(full_address_space_t&)> run;
        std::function<bool()> told;
    } ways[] = {
        {"the main window", [](full_address_space_t&) { RunOnTheMainWindow(FailForWantOfMemory); },
         BoxesSayThatMemoryRanOut},
        {"another thread", [&](full_address_space_t&) { worker.Run(FailForWantOfMemory); }, BoxesSayThatMemoryRanOut},
        // With room for the thread's stack once the reserves are whole again, and that of the heap.
        {"the load thread",
         [&](full_address_space_t& full) {
             full.GiveBack(64 << 20);
             const auto formats = std::exchange(g_FileTypes, filling);
             OpenMapFile(SamplePath("map/shops.mp"), false);
             WaitForLoadThread();
             g_FileTypes = formats;
         },
         [] { return GetLogText().find("Not enough free memory.") != std::string::npos; }},
    };
    ChangeMapHeader({});
    const size_t objects = g_Map.CountCreated();
    const temp_folder_t folder;
    g_DocumentFormat = FindNativeSaver();
    g_DocumentPath = folder.Path("saved.mp");
    const box_reader_t boxes;
    // A failed check needs the heap to be told, so what is seen in the full heap is told once the room is back.
    bool thread_started = true;
    std::string thread_box;
    std::array<std::array<bool, 4>, std::size(ways)> seen{};
    // The boxes of each failure that was not told as it should be; room for them is made while there is some.
    std::array<std::array<std::vector<std::string>, 3>, std::size(ways)> boxes_of;
    for (auto& failures : boxes_of) {
        for (std::vector<std::string>& boxes : failures)
            boxes.reserve(8);
    }
    {
        full_address_space_t full(/*heap_too=*/true);
        // No room is left for a thread's stack.
        thread_started = StartThread([] {});
        if (!box_reader_t::texts.empty())
            thread_box.swap(box_reader_t::texts[0]);
        full.TakeTheRest(/*heap_too=*/true);
        for (size_t way = 0; way < std::size(ways); ++way) {
            for (int failure = 1; failure <= 3; ++failure) {
                box_reader_t::texts.clear();
                ways[way].run(full);
                seen[way][failure - 1] = ways[way].told();
                if (!seen[way][failure - 1])
                    boxes_of[way][failure - 1].swap(box_reader_t::texts);
                full.TakeTheRest(/*heap_too=*/true);
                SendMessageA(g_MainWindow, WM_COMMAND, IDM_SELECT_NONE, 0);
                full.TakeTheRest(/*heap_too=*/true);
            }
            seen[way][3] = IsWindow(g_MainWindow) && !g_Busy;
        }
        box_reader_t::texts.clear();
        RunOnTheMainWindow([] { throw 5; });
        full.TakeTheRest(/*heap_too=*/true);
        // As an image buffer throws it where the size alone is too large, without asking the heap.
        RunOnTheMainWindow([] { throw COutOfMemory(3u << 30, 0); });
        full.TakeTheRest(/*heap_too=*/true);
        // As the reader of a drawing's blocks throws it for too many.
        RunOnTheMainWindow([] { throw std::bad_alloc(); });
        full.TakeTheRest(/*heap_too=*/true);
        SendMessageA(g_MainWindow, WM_COMMAND, IDM_FILE_SAVE, 0);
    }
    EXPECT_FALSE(thread_started);
    EXPECT_EQ(thread_box.substr(0, 48), "Not enough free memory:\n 2.000 MB are requested.");
    for (size_t way = 0; way < std::size(ways); ++way) {
        for (int failure = 1; failure <= 3; ++failure) {
            std::string boxes;
            for (const std::string& text : boxes_of[way][failure - 1])
                boxes += " [" + text + "]";
            EXPECT_TRUE(seen[way][failure - 1]) << ways[way].way << ", failure " << failure << ", boxes:" << boxes;
        }
        EXPECT_TRUE(seen[way][3]) << ways[way].way << ": the program is not at rest";
    }
    ASSERT_EQ(box_reader_t::texts.size(), 3u);
    EXPECT_EQ(box_reader_t::texts[0], "Internal error.");
    EXPECT_EQ(box_reader_t::texts[1].substr(0, 51), "Not enough free memory:\n 3072.000 MB are requested.");
    EXPECT_EQ(box_reader_t::texts[2], "Unhandled exception: std::bad_alloc.");
    EXPECT_FALSE(g_MapModified);
    EXPECT_EQ(g_Map.CountCreated(), objects);
    const std::string again = folder.Path("again.mp");
    ASSERT_TRUE(SaveMap(*FindNativeSaver(), again));
    EXPECT_TRUE(ReadTestFile(g_DocumentPath) == ReadTestFile(again));
}

// The commands of the main window's menus and their submenus, each once.
std::vector<int> MenuCommands(HMENU menu) {
    std::vector<int> ids;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        if (const HMENU submenu = GetSubMenu(menu, item)) {
            const std::vector<int> inner = MenuCommands(submenu);
            ids.insert(ids.end(), inner.begin(), inner.end());
        } else if (const UINT id = GetMenuItemID(menu, item); id != 0 && id != UINT_MAX) {
            ids.push_back(static_cast<int>(id));
        }
    }
    return ids;
}

// What a command did for the first time in the life of a program whose heap is full.
// An ended program's code is none of these.
enum first_opening_t { kOpenedADialog = 0, kSaidThatMemoryRanOut = 1, kOpenedNothing = 2, kNamedNoSize = 10 };

// Closes every dialog that comes up, and tells what came.
class dialog_closer_t {
public:
    dialog_closer_t() { seen = kOpenedNothing; }
    ~dialog_closer_t() { KillTimer(nullptr, timer_); }

    static inline first_opening_t seen = kOpenedNothing;

private:
    // Of this program: the others that run beside it have theirs.
    static BOOL CALLBACK FindOwnDialog(HWND window, LPARAM found) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string_view(name) != "#32770" || !IsWindowVisible(window))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindOwnDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        char text[256] = {};
        GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);
        const std::string_view said = text;
        if (said.starts_with("Not enough free memory:\n 0.000 MB"))
            seen = kNamedNoSize;
        else if (said.starts_with("Not enough free memory") && seen != kNamedNoSize)
            seen = kSaidThatMemoryRanOut;
        else if (seen == kOpenedNothing)
            seen = kOpenedADialog;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

constexpr char kFirstCommand[] = "KELVARDIN_FIRST_COMMAND";

// Run alone, in a program of its own, by the test below: its exit code is what the command did.
TEST_F(DocumentCommands, OneCommandForTheFirstTimeWithTheHeapFull) {
    const char* command = std::getenv(kFirstCommand);
    if (!command || !FillsItsAddressSpace())
        GTEST_SKIP() << "run by EveryCommandOfTheMenusOpensItsDialogOrSaysThatMemoryRanOut";
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_SELECT_ALL_OBJECTS, 0);
    const dialog_closer_t closer;
    {
        const full_address_space_t full(/*heap_too=*/true);
        SendMessageA(g_MainWindow, WM_COMMAND, std::atoi(command), 0);
    }
    ExitProcess(dialog_closer_t::seen);
}

// The commands that open a dialog or a sheet.
const std::set<int> kOpenADialog = {IDM_FILE_OPEN,     IDM_FILE_ADD,   IDM_FILE_MAP_PROPERTIES, IDM_FILE_LOG,
                                    IDM_HELP_ABOUT,    IDM_MAP_SLICE,  IDM_ADDRESS_ITEMS,       IDM_OPTIONS,
                                    IDM_VIEW_WTR_LIST, IDM_VIEW_GO_TO, IDM_OBJECT_PROPERTIES};

// A program that runs a test of this one alone, with its output thrown away; the variables of the environment that
// it inherits are set by the caller.
handle_holder_t StartTestAlone(const char* test) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command_line = Format("\"%s\" --gtest_filter=%s", program, test);
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    const handle_holder_t nowhere(
        CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup{
        .cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = nowhere, .hStdError = nowhere};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        return {};
    CloseHandle(started.hThread);
    return handle_holder_t(started.hProcess);
}

// Each in a program of its own, since whatever a dialog takes once in the program's life it takes the first time;
// a few at a time.
TEST_F(DocumentCommands, EveryCommandOfTheMenusOpensItsDialogOrSaysThatMemoryRanOut) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    constexpr size_t kAtATime = 4;
    SetEnvironmentVariableA("TEST_PROGRESS_FILE", "");
    const std::vector<int> commands = MenuCommands(GetMenu(g_MainWindow));
    ASSERT_GT(commands.size(), 100u);
    std::vector<handle_holder_t> programs(commands.size());
    const auto wait_for = [&](size_t row) {
        const int id = commands[row];
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(programs[row], 60'000) != WAIT_OBJECT_0)
            TerminateProcess(programs[row], code);
        GetExitCodeProcess(programs[row], &code);
        if (kOpenADialog.contains(id))
            EXPECT_TRUE(code == kOpenedADialog || code == kSaidThatMemoryRanOut) << "command " << id << ": " << code;
        else
            EXPECT_LE(code, DWORD{kOpenedNothing}) << "command " << id;
    };
    for (size_t row = 0; row < commands.size(); ++row) {
        SetEnvironmentVariableA(kFirstCommand, std::to_string(commands[row]).c_str());
        programs[row] = StartTestAlone("DocumentCommands.OneCommandForTheFirstTimeWithTheHeapFull");
        ASSERT_TRUE(programs[row]);
        if (row >= kAtATime)
            wait_for(row - kAtATime);
    }
    for (size_t row = commands.size() > kAtATime ? commands.size() - kAtATime : 0; row < commands.size(); ++row)
        wait_for(row);
    SetEnvironmentVariableA(kFirstCommand, nullptr);
}

// The main thread shows the log of a failed load, as the rest of its outcome: on the load's thread, at the edge of
// memory, the system's layout of the log's lines ran out halfway and ended the program.
TEST_F(DocumentCommands, TheMainThreadShowsTheLogOfAFailedLoad) {
    const file_type_t failing[] = {
        {.loader = []() -> std::unique_ptr<CMapLoader> { return std::make_unique<CFailingLoader>(); },
         .extension_list = "mp"}};
    const auto formats = std::exchange(g_FileTypes, failing);
    {
        const owner_reader_t reader;
        Load("map/shops.mp", false);
        EXPECT_EQ(owner_reader_t::owner, GetCurrentThreadId());
    }
    g_FileTypes = formats;
}

// A load that fails at the edge of memory tells why in the log's dialog, which then has the room kept for a report.
TEST_F(DocumentCommands, TheLogOfALoadThatRanOutShowsAtTheEdgeOfMemory) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    constexpr uint32_t kTries = 60;
    ClearLog();
    for (int line = 0; line < 50; ++line)
        LogMessage("Loading data from file '%s'...", SamplePath("gpsdata/walk.gpx").c_str());
    LogMessage("ERROR: loading has terminated.");
    const box_reader_t boxes;
    for (uint32_t seed = 1; seed <= kTries; ++seed) {
        HoldMemoryReserves();
        full_address_space_t full(/*heap_too=*/true);
        full.GiveBackAtRandom(uint64_t{1} << (10 + seed % 12), seed);
        ShowLogDialog();
    }
    EXPECT_EQ(box_reader_t::texts, std::vector<std::string>(kTries, ""));
}

// A copy larger than the clipboard can have says so, from the room kept for the box, and the program goes on.
TEST_F(DocumentCommands, ACopyThatTheClipboardCannotHoldSaysSo) {
    if (!FillsItsAddressSpace())
        GTEST_SKIP() << "a 64-bit address space outlasts the memory of the machine";
    AddRoads(100'000);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_SELECT_ALL_OBJECTS, 0);
    ASSERT_FALSE(g_Selection.empty());
    const box_reader_t boxes;
    {
        // Room for the writer's tables, in holes as large as a growth of the heap, and none for the clipboard's block,
        // which is larger than a hole.
        full_address_space_t full(/*heap_too=*/true);
        full.GiveBackApart(static_cast<size_t>(kLeastHeapGrowth), 8);
        SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_COPY, 0);
    }
    EXPECT_EQ(box_reader_t::texts, std::vector<std::string>{"Not enough memory to copy."});
}
