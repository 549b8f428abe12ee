// What no journey can reach: these tests run the program in their own process, with its history and formats at hand.
#include "shell/document_commands.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "shell/program.h"
#include "shell/view/detail_levels.h"
#include "support/test_files.h"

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
