#include "import/win/levels_page.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "resources/levels_page_ids.h"
#include "shell/dialogs/list_view.h"
#include "support/win/dialog_user.h"

namespace {

// The top level of the document is never offered, but there is always one level to choose.
TEST(LevelsPage, OffersAllButTheTopLevelTickedAndGivesTheTickedOnes) {
    InitCommonControls();
    const struct {
        size_t levels;
        std::vector<int> unticked;
        wizard_result_t result;
        std::vector<uint8_t> chosen;
    } cases[] = {
        {5, {}, wizard_result_t::kFinished, {0, 1, 2, 3}}, {5, {0, 2}, wizard_result_t::kFinished, {1, 3}},
        {1, {}, wizard_result_t::kFinished, {0}},          {0, {0}, wizard_result_t::kFinished, {}},
        {5, {1}, wizard_result_t::kCancelled, {9}},
    };
    for (const auto& [levels, unticked, result, chosen] : cases) {
        g_Map.levels.resize(levels);
        std::vector<uint8_t> got = {9};
        CLevelsPage page(got);
        std::vector<std::string> rows;
        WhenDialogShows([&](HWND wizard) {
            const list_view_t list(GetDlgItem(PropSheet_GetCurrentPageHwnd(wizard), IDC_TARGET_LEVELS));
            for (int row = 0; row < list.Count(); ++row)
                rows.push_back(list.IsItemChecked(row) ? list.ItemText(row, 0) : "unticked");
            for (const int row : unticked)
                list.SetItemChecked(row, false);
            const int button = result == wizard_result_t::kFinished ? PSBTN_FINISH : PSBTN_CANCEL;
            PropSheet_PressButton(wizard, button);
        });
        EXPECT_EQ(RunWizard("Импорт", {&page}), result) << levels;
        std::vector<std::string> offered;
        for (size_t level = 0; level + 1 < std::max<size_t>(levels, 2); ++level)
            offered.push_back("Level" + std::to_string(level));
        EXPECT_EQ(rows, offered) << levels;
        EXPECT_EQ(got, chosen) << levels;
    }
    g_Map.Clear();
}

}  // namespace
