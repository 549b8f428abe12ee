#include "import/win/levels_page.h"

#include "core/document.h"
#include "resources/levels_page_ids.h"

namespace {

// The top level must stay empty, and a map without levels is given one to draw on.
int CountOfferedLevels() {
    const std::lock_guard lock(g_MapLock);
    return std::max(static_cast<int>(g_Map.levels.size()) - 1, 1);
}

}  // namespace

CLevelsPage::CLevelsPage(std::vector<uint8_t>& chosen) : CWizardPage(IDD_LEVELS_PAGE), chosen_(chosen) {}

void CLevelsPage::OnInit() {
    const list_view_t list = List(IDC_TARGET_LEVELS);
    list.Setup({{"Level"}}, LVS_EX_CHECKBOXES);
    for (int level = 0, offered = CountOfferedLevels(); level < offered; ++level)
        list.SetItemChecked(list.AddItem(level, {Format("Level%d", level)}), true);
    list.AutosizeColumns();
}

bool CLevelsPage::OnNext() {
    const list_view_t list = List(IDC_TARGET_LEVELS);
    chosen_.clear();
    for (int level = 0; level < list.Count(); ++level) {
        if (list.IsItemChecked(level))
            chosen_.push_back(static_cast<uint8_t>(level));
    }
    return true;
}
