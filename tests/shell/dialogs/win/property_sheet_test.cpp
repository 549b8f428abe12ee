#include "shell/dialogs/property_sheet.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "resources/options_ids.h"
#include "support/win/dialog_user.h"

namespace {

// Changes one field of the header when the sheet applies, or runs out of memory first.
class CHeaderPage : public CPropertyPage {
public:
    explicit CHeaderPage(fstring map_header_t::*field) : CPropertyPage(IDD_OPTIONS_GENERAL), field_(field) {}

    std::string value;
    bool runs_out = false;

private:
    bool OnApply() override {
        if (runs_out)
            throw COutOfMemory(1 << 20, 0);
        if (value.empty() || g_Map.header.*field_ == value)
            return true;
        map_header_t header = g_Map.header;
        header.*field_ = value;
        return ChangeMapHeader(header);
    }

    fstring map_header_t::*field_;
};

std::string Header() {
    return std::string(g_Map.header.Name) + "/" + std::string(g_Map.header.ID);
}

// Shows both pages, so that both apply, and presses OK; after a failure the sheet stays open, and is cancelled.
std::string PressOk(CHeaderPage& name, CHeaderPage& id) {
    std::string box;
    WhenDialogShows([&](HWND sheet) {
        PropSheet_SetCurSel(sheet, nullptr, 1);
        PropSheet_SetCurSel(sheet, nullptr, 0);
        WhenBoxShowsKeepItsText(box);
        SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        if (IsWindow(sheet) && PropSheet_GetCurrentPageHwnd(sheet))
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    RunPropertySheet("Map properties", std::vector<CPropertyPage*>{&name, &id});
    return box;
}

}  // namespace

TEST(PropertySheets, OneOkIsOneStepOrNoneAtAll) {
    ClearUndoRedo();
    g_Map.Clear();
    ChangeMapHeader({.Name = "old"});
    ChangeMapHeader({.Name = "undone"});
    UndoLastAction();
    g_MapModified = false;
    CHeaderPage name(&map_header_t::Name), id(&map_header_t::ID);

    // Nothing to change: the history, the step to redo and the modified flag stay.
    EXPECT_EQ(PressOk(name, id), "");
    EXPECT_TRUE(CanRedo() && !g_MapModified);
    EXPECT_EQ(g_UndoList.size(), 1u);

    // The second page runs out: the first page's change is undone, and the history is as it was.
    name.value = "new";
    id.runs_out = true;
    EXPECT_NE(PressOk(name, id).find("Not enough free memory"), std::string::npos);
    EXPECT_EQ(Header(), "old/");
    EXPECT_TRUE(CanRedo() && !g_MapModified);
    EXPECT_EQ(g_UndoList.size(), 1u);

    // Both apply: one step, which one Undo takes back.
    id.runs_out = false;
    id.value = "7";
    EXPECT_EQ(PressOk(name, id), "");
    EXPECT_EQ(Header(), "new/7");
    EXPECT_TRUE(!CanRedo() && g_MapModified);
    ASSERT_EQ(g_UndoList.size(), 2u);
    EXPECT_EQ(g_UndoList.back()->GetName(), "Map properties");
    UndoLastAction();
    EXPECT_EQ(Header(), "old/");
    EXPECT_FALSE(g_MapModified);
    ClearUndoRedo();
    g_Map.Clear();
}
