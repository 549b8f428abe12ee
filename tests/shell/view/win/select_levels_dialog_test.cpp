#include "shell/view/win/select_levels_dialog.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "resources/select_levels_ids.h"
#include "shell/dialogs/list_view.h"
#include "support/win/dialog_user.h"

TEST(SelectLevelsDialog, OffersAllButTheLastLevelAndAnswersOnlyOnOk) {
    InitCommonControls();
    g_Map.levels = {{24}, {22}, {20}, {18}};
    std::set<int> levels = {0, 1, 3};
    for (const int button : {IDCANCEL, IDOK}) {
        EXPECT_EQ(levels, (std::set{0, 1, 3}));
        WhenDialogShows([button](HWND dialog) {
            const list_view_t list(GetDlgItem(dialog, IDC_SELECT_LEVELS_LIST));
            EXPECT_EQ(list.Count(), 3);
            list.SetItemChecked(0, false);
            list.SetItemChecked(2, true);
            SendMessageA(dialog, WM_COMMAND, button, 0);
        });
        EXPECT_EQ(SelectLevelsDialog(nullptr, levels), button == IDOK);
    }
    EXPECT_EQ(levels, (std::set{1, 2}));
    g_Map.Clear();
}
