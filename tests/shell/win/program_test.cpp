// What the journeys cannot arrange from outside: a load that stays busy, a long history, other threads.
#include "shell/program.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "core/document.h"
#include "core/host.h"
#include "editing/undo.h"
#include "platform/win/handle.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/menus.h"
#include "shell/status_bar.h"
#include "shell/toolbar.h"
#include "shell/tools/tools.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "support/test_maps.h"

namespace {

constexpr int kTextPart = 0;
constexpr int kProgressPart = 1;
constexpr int kPercentPart = 2;

class Program : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(program_.emplace().Start(GetModuleHandleA(nullptr), SW_SHOWNORMAL)); }
    static void TearDownTestSuite() { program_.reset(); }

private:
    static inline std::optional<CProgram> program_;
};

std::string StatusText(int part) {
    char text[256] = "";
    SendMessageA(g_StatusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string ItemText(HMENU menu, int command) {
    char text[256] = "";
    GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

void HandleQueuedMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        HandleMessage(message);
}

int g_MenusShown = 0;

void CALLBACK CloseShownMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND menu = FindWindowA("#32768", nullptr); menu && IsWindowVisible(menu)) {
        ++g_MenusShown;
        EndMenu();
    }
}

// The popup menus that came up while the message was handled; each was closed.
int MenusShownBy(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    g_MenusShown = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseShownMenu);
    SendMessageA(window, message, wparam, lparam);
    KillTimer(nullptr, timer);
    return g_MenusShown;
}

class CCountAction : public CEditAction {
public:
    explicit CCountAction(int& count) : count_(count), name_(Format("step %d of R&D", count + 1)) {}

    std::string GetName() const override { return name_; }
    bool Execute() override { return ++count_; }
    void Undo() override { --count_; }

private:
    int& count_;
    std::string name_;
};

TEST_F(Program, TheStatusBarClampsAndCuts) {
    const struct {
        int percent;
        int bar;
        const char* text;
    } cases[] = {{150, 100, " 100%"}, {7, 7, "  7%"}, {-5, 0, "  0%"}};
    for (const auto& [percent, bar, text] : cases) {
        SetProgress(percent);
        EXPECT_EQ(StatusText(kPercentPart), text);
        EXPECT_EQ(SendMessageA(g_StatusBar, SB_GETTEXTA, kProgressPart, 0), bar);
    }
    SetStatusText(std::string(100, 'x').c_str());
    EXPECT_EQ(StatusText(kTextPart), std::string(63, 'x'));
}

TEST_F(Program, AnotherThreadsStatusArrivesButNeverAfterANewerOne) {
    std::thread(SetStatusText, "working").join();
    HandleQueuedMessages();
    EXPECT_EQ(StatusText(kTextPart), "working");

    std::thread(SetProgress, 90).join();
    SetStatusReady();
    HandleQueuedMessages();
    EXPECT_EQ(StatusText(kPercentPart), "");
}

TEST_F(Program, ALoadRefusesOnlyTheCommandsThatSaySo) {
    const float scale = g_ViewScale;
    const bool ruler = g_ShowRuler;
    g_Busy = true;
    RunCommand(IDM_VIEW_ZOOM_IN);
    RunCommand(IDM_VIEW_RULER);
    EXPECT_EQ(g_ViewScale, scale);
    EXPECT_NE(g_ShowRuler, ruler);
    EXPECT_FALSE(SendMessageA(g_Toolbar, TB_ISBUTTONENABLED, IDM_FILE_ADD, 0));
    g_Busy = false;
    RunCommand(IDM_VIEW_ZOOM_IN);
    EXPECT_LT(g_ViewScale, scale);
}

TEST_F(Program, TheUndoListGoesBackToTheChosenStep) {
    int count = 0;
    while (count < 30)
        PerformAction<CCountAction>(count);
    const menu_t popup(CreatePopupMenu());
    FindCommand(IDM_EDIT_UNDO)->fill_drop_down(popup);
    EXPECT_EQ(GetMenuItemCount(popup), 22);
    EXPECT_EQ(ItemText(popup, IDM_UNDO_FIRST + 4), "step 26 of R&&D");

    RunCommand(IDM_UNDO_FIRST + 4);
    EXPECT_EQ(count, 25);
    RunCommand(IDM_EDIT_REDO);
    EXPECT_EQ(count, 26);
    EXPECT_EQ(ItemText(GetMenu(g_MainWindow), IDM_EDIT_UNDO), "&Отменить step 26 of R&&D\tCtrl+Z");
    EXPECT_EQ(ItemText(GetMenu(g_MainWindow), IDM_EDIT_REDO), "&Повторить step 27 of R&&D\tCtrl+Y");
    ClearUndoRedo();
    g_MapModified = false;
}

TEST_F(Program, OnlyTheViewsRightClicksAndTheMenuKeyOpenTheToolsMenu) {
    g_Map = MapOfSections("[POI]\nType=0x2f06\nData0=(55,37)\nData0=(56,38)\n[END]\n");
    g_Selection = {{LiveObjects(g_Map)[0]}};
    SetCurrentTool(SelectTool);
    const auto inside = [](HWND window) {
        RECT bounds;
        GetWindowRect(window, &bounds);
        return MAKELPARAM(bounds.left + 200, bounds.top + 5);
    };
    for (const HWND outside : {g_Toolbar, g_StatusBar})
        EXPECT_EQ(MenusShownBy(g_MainWindow, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(outside), inside(outside)), 0);
    const auto main_window = reinterpret_cast<WPARAM>(g_MainWindow);
    EXPECT_EQ(MenusShownBy(g_MainWindow, WM_CONTEXTMENU, main_window, MAKELPARAM(-1, -1)), 1);
    SetCurrentTool(DragTool);
    g_Selection.clear();
    g_Map.Clear();
}

TEST(CommandTable, NoCommandHasTwoRows) {
    for (const auto table : {FileCommands(), EditCommands(), ViewCommands(), ToolsCommands(), HelpCommands()}) {
        for (const command_t& row : table) {
            for (int id = row.ids.first; id <= row.ids.last; ++id)
                EXPECT_EQ(FindCommand(id), &row) << id;
        }
    }
}

TEST(RemoveRedundantSeparators, LeavesOneBetweenItems) {
    const std::pair<std::string, std::string> cases[] = {{"--a---b-c--", "a-b-c"}, {"---", ""}, {"a", "a"}};
    for (const auto& [before, after] : cases) {
        const menu_t menu(CreatePopupMenu());
        for (const char item : before)
            AppendMenuA(menu, item == '-' ? MF_SEPARATOR : MF_STRING, item, "item");
        RemoveRedundantSeparators(menu);
        std::string left;
        for (int position = 0; position < GetMenuItemCount(menu); ++position)
            left += static_cast<char>(GetMenuItemID(menu, position));
        EXPECT_EQ(left, after);
    }
}

}  // namespace
