#include "shell/view/win/select_levels_dialog.h"

#include "core/document.h"
#include "resources/select_levels_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

// A row's index is its level.
class CSelectLevelsDialog final : public CDialog {
public:
    explicit CSelectLevelsDialog(std::set<int>& levels) : CDialog(IDD_SELECT_LEVELS), levels_(levels) {}

private:
    void OnInit() override {
        const list_view_t list = List(IDC_SELECT_LEVELS_LIST);
        list.Setup({{"Level"}}, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (int level = 0; level < std::ssize(g_Map.levels) - 1; ++level)
            list.SetItemChecked(list.AddItem(level, {Format("Level%d", level)}), levels_.contains(level));
        list.AutosizeColumns();
    }

    bool OnOk() override {
        const list_view_t list = List(IDC_SELECT_LEVELS_LIST);
        levels_.clear();
        for (int level = 0; level < list.Count(); ++level) {
            if (list.IsItemChecked(level))
                levels_.insert(level);
        }
        return true;
    }

    std::set<int>& levels_;
};

}  // namespace

bool SelectLevelsDialog(HWND parent, std::set<int>& levels) {
    const std::lock_guard lock(g_MapLock);
    return CSelectLevelsDialog(levels).RunModal(parent);
}
