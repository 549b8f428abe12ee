// Random use of the whole program at the edge of memory: the commands of its menus and keys, a script's calls, the OK
// of its sheets, Adds, pastes, load requests and saves, on a routable map, with the address space and the heap full
// but for a random part given back before each step, so that each runs out at an allocation of its own. Each step is
// done and says nothing of a failure, or it says so and leaves the map, the selection, the history and the modified
// flag as they were; none ends the program or hangs it, and every save reads back as a save with room to spare writes.
//
// SOAK_SEEDS=1,2,3 SOAK_STEPS=2000 make a longer run, a test for each seed: see tests/README.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <ranges>

#include "automation/application.h"
#include "automation/kelvardin.h"
#include "core/document.h"
#include "core/format.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/document_commands.h"
#include "shell/exception_guard.h"
#include "shell/program.h"
#include "shell/view/win/map_view.h"
#include "support/test_files.h"
#include "support/test_maps.h"
#include "support/win/full_memory.h"

namespace {

// Commands that leave the program, reach for the printer, the browser or the serial ports, or replace the map.
constexpr int kNever[] = {IDM_FILE_EXIT,  IDM_HELP_WEB_PAGE,   IDM_VIEW_GPS_PANEL, IDM_GARMIN_PANEL,
                          IDM_FILE_PRINT, IDM_FILE_PAGE_SETUP, IDM_FILE_CLOSE,     IDM_FILE_OPEN};
constexpr int kKeys[] = {VK_ESCAPE, VK_RETURN,   VK_BACK, VK_DELETE, VK_INSERT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN,
                         VK_ADD,    VK_SUBTRACT, VK_TAB,  VK_SPACE,  VK_F2,     VK_F5,   'A',   'L',      '1'};
constexpr const char* kSamples[] = {"map/shops.mp", "gpsdata/walk.gpx", "gpsdata/walk.plt", "gpsdata/walk.wpt"};
// Roads of the routable map; beyond so many objects the map is opened afresh, as pastes of all double it.
constexpr int kRoads = 300;
constexpr int kMostObjects = 40'000;

// Answers every dialog and box that comes up: OK, Yes or No first, Cancel when that did not close it, and keeps what
// the boxes said. It takes nothing from the heap, which may be full while a box is up.
class answerer_t {
public:
    explicit answerer_t(uint32_t seed) {
        seed_ = seed;
        Forget();
    }
    ~answerer_t() { KillTimer(nullptr, timer_); }

    static void Forget() {
        count_ = 0;
        failed_ = false;
    }

    // Whether a box said that the work failed, and not only that what was done could not be drawn.
    static bool SaidFailure() { return failed_; }
    static const char* LastText() { return text_; }

private:
    // The dialog or box that is modal now, the newest over the main window, or else the active one: not a floating
    // panel of a tool.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        const HWND dialog = IsWindowEnabled(g_MainWindow) ? GetActiveWindow() : GetLastActivePopup(g_MainWindow);
        char kind[16] = "";
        if (dialog == g_MainWindow || !IsWindowVisible(dialog) || !GetClassNameA(dialog, kind, sizeof kind) ||
            std::strcmp(kind, "#32770") != 0)
            return;
        if (dialog != current_) {
            current_ = dialog;
            ticks_ = 0;
            Read(dialog);
        }
        ++ticks_;
        if (ticks_ == 1) {
            const int buttons[] = {IDOK, IDYES, IDNO};
            seed_ = seed_ * 1664525 + 1013904223;
            const uint32_t first = (seed_ >> 16) % 3;
            for (uint32_t i = 0; i < 3; ++i) {
                const int button = buttons[(first + i) % 3];
                if (GetDlgItem(dialog, button)) {
                    PostMessageA(dialog, WM_COMMAND, button, 0);
                    return;
                }
            }
        }
        if (ticks_ == 4)
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        else if (ticks_ == 8)
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        else if (ticks_ % 16 == 0)
            EndDialog(dialog, IDCANCEL);
    }

    static void Read(HWND dialog) {
        if (!GetDlgItemTextA(dialog, 0xFFFF, text_, sizeof text_))
            return;
        ++count_;
        const bool memory = std::strncmp(text_, "Not enough free memory", 22) == 0;
        const bool drawing = std::strncmp(text_, "Not enough free memory to draw", 30) == 0;
        failed_ = failed_ || (memory && !drawing) || std::strncmp(text_, "The action failed", 17) == 0;
    }

    static inline uint32_t seed_ = 0;
    static inline HWND current_ = nullptr;
    static inline int ticks_ = 0;
    static inline int count_ = 0;
    static inline bool failed_ = false;
    static inline char text_[512] = {};
    UINT_PTR timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
};

std::vector<const CEditAction*> Steps(const action_list_t& list) {
    std::vector<const CEditAction*> steps;
    for (const auto& step : list)
        steps.push_back(step.get());
    return steps;
}

// What the map holds, and what a save would show of it, to 64 bits. Takes no memory, and far less time than a save.
class fingerprint_t {
public:
    uint64_t Of(map_t& map) {
        Add(map.header.ID);
        Add(map.header.Name);
        Add(map.header.Elevation, map.no_header, map.type_set, map.levels.size(), map.zooms.size());
        for (size_t i = 0; i < map.levels.size(); ++i)
            Add(map.levels[i].bits, map.levels[i].range_bits, map.zooms[i]);
        // Not the deleted objects, which a save leaves out: those that an Undo takes away stay in the map, flagged.
        for (const auto& objects : map.objects) {
            for (const rgn_t& object : objects) {
                if (!object.IsDeleted())
                    Add(object);
            }
        }
        Add(map.images.size(), map.source_files.size(), map.raw_sections.size());
        for (const image_t& image : map.images)
            Add(image.removed, image.offset.x, image.offset.y);
        for (const auto& [node, restriction] : map.restrictions) {
            if (IsOfLiveRoads(restriction))
                Add(restriction);
        }
        return hash_;
    }

private:
    // A save writes none of the others; those of a paste that was undone stay in the map with its deleted roads.
    static bool IsOfLiveRoads(const restriction_t& restriction) {
        const auto live = [](const rgn_t* road) { return road && !road->IsDeleted(); };
        return live(restriction.road_from) && live(restriction.road_to) &&
               (!restriction.via_road || live(restriction.via_road));
    }

    void Add(const restriction_t& restriction) {
        Add(restriction.node, restriction.road_from, restriction.road_to, restriction.via_road, restriction.via_end);
        Add(restriction.from_dir, restriction.to_dir, restriction.via_dir, restriction.from_place, restriction.to_place,
            restriction.via_place);
        Add(restriction.time);
        Add(restriction.params);
    }

    void Add(const rgn_t& object) {
        Add(object.kind, object.type_code, object.flags & ~kRgnLabelPlaced, object.end_level, object.source_file);
        Add(object.label);
        // Not the road's id, which a save gives where it is missing, nor whether the record is made yet: a road gets
        // it when it is read, connected or saved.
        const rgn_extra_t& extra = object.ExtraOrDefault();
        Add(extra.city, extra.zip, extra.highway);
        for (const rgn_origin_t& origin : object.origins)
            Add(origin.deleted, origin.deleted ? 0 : origin.level, origin.point.x, origin.point.y);
        for (const rgn_element_t& element : object.elements) {
            Add(element.deleted, element.hole, element.level, element.points.size(), element.node_refs.size());
            if (element.deleted)
                continue;
            for (const point_t& point : element.points)
                Add(point.x, point.y);
            for (const rg_node_t* node : element.node_refs)
                Add(node);
        }
    }

    void Add(const fstring& text) { Bytes(text.CStr(), text.Length()); }

    template <typename... Values>
    void Add(const Values&... values) {
        (Bytes(&values, sizeof values), ...);
    }

    // FNV-1a.
    void Bytes(const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ static_cast<const uint8_t*>(data)[i]) * 0x100000001b3;
    }

    uint64_t hash_ = 0xcbf29ce484222325;
};

// All that a step must leave as it was when it fails.
struct state_t {
    uint64_t map;
    selection_t selection;
    std::vector<const CEditAction*> undo;
    std::vector<const CEditAction*> redo;
    bool modified = false;

    static state_t Now() {
        const std::lock_guard lock(g_MapLock);
        return {fingerprint_t().Of(g_Map), g_Selection, Steps(g_UndoList), Steps(g_RedoList), g_MapModified};
    }

    bool SameSelection(const state_t& other) const {
        return std::ranges::equal(selection, other.selection,
                                  [](const auto& a, const auto& b) { return a.IsSamePiece(b); });
    }
};

void Pump() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        HandleMessage(message);
}

class soak_t {
public:
    soak_t(uint32_t seed, const temp_folder_t& folder)
        : dice_(seed), seed_(seed), saved_(folder.Path("saved.mp")), again_(folder.Path("again.mp")) {
        for (const auto table : {FileCommands(), EditCommands(), ViewCommands(), ToolsCommands(), HelpCommands()}) {
            for (const command_t& row : table) {
                for (int id = row.ids.first; id <= row.ids.last; ++id) {
                    if (std::ranges::find(kNever, id) == std::end(kNever) &&
                        !(IDM_RECENT_FIRST <= id && id <= IDM_RECENT_LAST))
                        commands_.push_back(id);
                }
            }
        }
        commands_.insert(commands_.end(), {IDM_EDIT_UNDO, IDM_EDIT_UNDO, IDM_EDIT_REDO, IDM_EDIT_COPY, IDM_EDIT_PASTE,
                                           IDM_FILE_SAVE, IDM_FILE_MAP_PROPERTIES, IDM_OBJECT_PROPERTIES});
        const auto application = CreateComRoot();
        EXPECT_EQ(application->QueryInterface(IID_IApplication, reinterpret_cast<void**>(script_.Receive())), S_OK);
        OpenAfresh();
    }

    // One step; false once the test has failed.
    bool Step(int number) {
        if (g_Map.CountCreated() > kMostObjects)
            OpenAfresh();
        ChooseSelection();
        std::remove(saved_.c_str());
        const std::function<void()> step = ChooseStep();
        trail_ += Format(" %d:%s", number, name_.c_str());
        if (std::getenv("SOAK_VERBOSE"))
            std::fprintf(stderr, "seed %u, step %d: %s\n", seed_, number, name_.c_str());

        // As the last step left it, but for the selection.
        state_t& before = state_;
        before.selection = g_Selection;
        const answerer_t answerer(dice_());
        {
            std::optional<full_address_space_t> full;
            if (FillsItsAddressSpace()) {
                full.emplace(/*heap_too=*/true);
                full->GiveBackAtRandom(Room(), dice_());
            }
            step();
            WaitForLoadThread();
            Pump();
        }
        // The boxes of the work, and of the load thread, have been answered.
        Pump();
        Check(before);
        return !testing::Test::HasFailure();
    }

    const std::string& Trail() const { return trail_; }
    // Of the steps: those that changed the document, those that said they failed, and the others.
    std::string Counts() const { return Format("%d done, %d failed, %d changed nothing", done_, failed_, other_); }

private:
    // The town and a routable map, saved, with the document named.
    void OpenAfresh() {
        // Without asking whether to save the map of before.
        g_MapModified = false;
        EXPECT_TRUE(OpenMapFile(SamplePath("map/town.mp"), true));
        WaitForLoadThread();
        AddRoads(kRoads);
        ClearUndoRedo();
        g_Selection.clear();
        g_MapModified = false;
        g_DocumentFormat = FindNativeSaver();
        g_DocumentPath = saved_;
        state_ = state_t::Now();
        saved_map_ = state_.map;
    }

    // Mostly a little, that the step runs out early or late; now and then plenty.
    uint64_t Room() {
        const int kind = dice_() % 8;
        if (kind == 0)
            return 0;
        if (kind == 7)
            return 256 << 20;
        return uint64_t{1} << (10 + dice_() % 17);
    }

    void ChooseSelection() {
        if (dice_() % 2)
            return;
        const std::lock_guard lock(g_MapLock);
        g_Selection.clear();
        const int count = 1 + dice_() % 3;
        for (int i = 0; i < count; ++i) {
            auto& objects = g_Map.objects[dice_() % kKindCount];
            if (objects.empty())
                continue;
            auto object = objects.begin();
            std::advance(object, dice_() % objects.size());
            if (!object->IsDeleted())
                g_Selection.push_back({&*object});
        }
    }

    // What the step will do, made beforehand: once the heap is full, the test itself takes nothing from it.
    std::function<void()> ChooseStep() {
        const int kind = dice_() % 20;
        if (kind < 12) {
            const int id = commands_[dice_() % commands_.size()];
            name_ = Format("command %d", id);
            return [id] { SendMessageA(g_MainWindow, WM_COMMAND, id, 0); };
        }
        if (kind < 15) {
            const int key = kKeys[dice_() % std::size(kKeys)];
            name_ = Format("key %d", key);
            return [key] {
                PostMessageA(g_MapView, WM_KEYDOWN, key, 1);
                PostMessageA(g_MapView, WM_KEYUP, key, 0xC0000001);
                Pump();
            };
        }
        const std::string sample = SamplePath(kSamples[dice_() % std::size(kSamples)]);
        if (kind < 17) {
            name_ = "add " + sample;
            // Inside the guard that every way in has, as an Add from a menu or a drop comes.
            return [sample] { GuardCallback([&] { OpenMapFile(sample, false); }); };
        }
        if (kind == 17) {
            name_ = "script's Open " + sample;
            const auto path = std::make_shared<bstr_t>(sample);
            return [this, path] { script_->Open(path->text, VARIANT_TRUE, VARIANT_TRUE); };
        }
        name_ = "script's SaveAs";
        const auto path = std::make_shared<bstr_t>(saved_);
        return [this, path] { script_->SaveAs(path->text, path->empty); };
    }

    void Check(const state_t& before) {
        SCOPED_TRACE(Format("seed %u:%s", seed_, trail_.c_str()));
        const state_t now = state_t::Now();
        const bool failed = answerer_t::SaidFailure();
        // A save empties the history, and may tidy the map.
        const bool saved = !failed && !now.modified && GetFileAttributesA(saved_.c_str()) != INVALID_FILE_ATTRIBUTES;
        ++(failed                                                                        ? failed_
           : now.map != before.map || now.undo != before.undo || now.redo != before.redo ? done_
                                                                                         : other_);
        if (failed && now.map != before.map && now.undo.empty() && now.redo.empty() && now.modified) {
            // A whole-map command gone on without Undo keeps what it did, in a whole map.
            ExpectSavesWhole();
        } else if (failed) {
            EXPECT_TRUE(now.map == before.map) << "changed, yet said that it failed: " << answerer_t::LastText();
            EXPECT_TRUE(now.SameSelection(before)) << "the selection changed, yet it failed";
            EXPECT_EQ(now.undo, before.undo) << "the undo list changed, yet it failed";
            EXPECT_EQ(now.redo, before.redo) << "the redo list changed, yet it failed";
            EXPECT_EQ(now.modified, before.modified) << "the modified flag changed, yet it failed";
        } else if (now.map != before.map && !saved) {
            // Undo may go back to the map as it was saved.
            EXPECT_TRUE(now.modified || now.map == saved_map_) << "changed, and not marked modified";
            EXPECT_TRUE(now.undo != before.undo || (now.undo.empty() && now.redo.empty()))
                << "changed without a step to undo it";
        }
        if (saved)
            ExpectSavesWhole();
        state_ = state_t::Now();
        if (saved)
            saved_map_ = state_.map;
    }

    // The file that the step saved is what a save with room to spare writes, and reads back whole.
    void ExpectSavesWhole() {
        if (GetFileAttributesA(saved_.c_str()) == INVALID_FILE_ATTRIBUTES) {
            const bool modified = g_MapModified;
            EXPECT_TRUE(SaveMap(*FindNativeSaver(), saved_));
            g_MapModified = modified;
        }
        const bool modified = g_MapModified;
        ASSERT_TRUE(SaveMap(*FindNativeSaver(), again_));
        g_MapModified = modified;
        g_DocumentPath = saved_;
        EXPECT_TRUE(ReadTestFile(saved_) == ReadTestFile(again_)) << "the save differs from one with room to spare";
        const map_t read = LoadTestMap(saved_);
        EXPECT_EQ(read.CountCreated(), LoadTestMap(again_).CountCreated());
    }

    struct bstr_t {
        explicit bstr_t(const std::string& value) {
            const std::wstring wide(value.begin(), value.end());
            text = SysAllocString(wide.c_str());
            empty = SysAllocString(L"");
        }
        ~bstr_t() {
            SysFreeString(text);
            SysFreeString(empty);
        }
        BSTR text;
        BSTR empty;
    };

    std::mt19937 dice_;
    uint32_t seed_;
    std::string saved_;
    std::string again_;
    std::vector<int> commands_;
    com_ptr_t<IApplication> script_;
    std::string name_;
    std::string trail_;
    state_t state_;
    uint64_t saved_map_ = 0;  // What the last save wrote.
    int done_ = 0;
    int failed_ = 0;
    int other_ = 0;
};

std::vector<uint32_t> Seeds() {
    std::vector<uint32_t> seeds;
    const char* const wanted = std::getenv("SOAK_SEEDS");
    // The fifth reaches a Delete whose drawing runs out, at its 171st step.
    for (const auto piece : std::views::split(std::string_view(wanted ? wanted : "1,5"), ','))
        seeds.push_back(static_cast<uint32_t>(std::atoi(std::string(piece.begin(), piece.end()).c_str())));
    return seeds;
}

class SoakFingerprint : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program_.Start(GetModuleHandleA(nullptr), SW_SHOW)); }

    CProgram program_;
};

class RandomSoak : public SoakFingerprint, public testing::WithParamInterface<uint32_t> {};

}  // namespace

TEST_P(RandomSoak, EveryStepIsDoneOrLeavesAllAsItWas) {
    const char* const steps = std::getenv("SOAK_STEPS");
    const int count = steps ? std::atoi(steps) : 180;
    const temp_folder_t folder;
    const uint32_t seed = GetParam();
    soak_t soak(seed, folder);
    for (int step = 0; step < count && soak.Step(step); ++step) {
    }
    std::printf("seed %u: %s\n", seed, soak.Counts().c_str());
    if (HasFailure())
        std::printf("steps:%s\n", soak.Trail().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSoak, testing::ValuesIn(Seeds()));

// The soak's likeness of maps is a save's: roads pasted and undone, with the turn restrictions that came with them,
// stay in the map deleted, and the map saves as it did before the paste.
TEST_F(SoakFingerprint, APasteThatIsUndoneLeavesTheMapAsItWas) {
    EXPECT_TRUE(OpenMapFile(SamplePath("map/town.mp"), true));
    WaitForLoadThread();
    const size_t restrictions = g_Map.restrictions.size();
    ASSERT_GT(restrictions, 0u);
    for (rgn_t& road : g_Map.objects[kPolyline])
        g_Selection.push_back({&road});
    const temp_folder_t folder;
    ASSERT_TRUE(SaveMap(*FindNativeSaver(), folder.Path("before.mp")));
    const uint64_t before = fingerprint_t().Of(g_Map);
    const answerer_t answerer(1);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_COPY, 0);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_PASTE, 0);
    ASSERT_GT(g_Map.restrictions.size(), restrictions);
    SendMessageA(g_MainWindow, WM_COMMAND, IDM_EDIT_UNDO, 0);
    EXPECT_FALSE(g_MapModified);
    EXPECT_EQ(fingerprint_t().Of(g_Map), before);
    ASSERT_TRUE(SaveMap(*FindNativeSaver(), folder.Path("after.mp")));
    EXPECT_TRUE(ReadTestFile(folder.Path("before.mp")) == ReadTestFile(folder.Path("after.mp")));
}
