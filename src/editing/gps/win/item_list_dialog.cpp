// The window that lists the waypoints, tracks and routes.
#include "editing/gps/item_table.h"
#include "editing/gps/win/gps_dialogs.h"
#include "editing/gps/win/table_list.h"
#include "editing/sheets/sheets.h"
#include "platform/settings.h"
#include "resources/gps_items_ids.h"
#include "shell/app.h"
#include "shell/dialogs/resizable_dialog.h"

namespace {

constexpr int kTabCount = 3;
constexpr const char* kTabTitles[kTabCount] = {"Waypoints", "Tracks", "Routes"};
constexpr char kTabSetting[] = "WTR_tab";
constexpr int kMaxNameWidth = 200;
constexpr int kListMargin = 3;

list_sort_t g_WtrOrders[kTabCount];

class CWtrListDialog : public CResizableDialog {
public:
    CWtrListDialog() : CResizableDialog(IDD_WTR_LIST, "WTR") {}

private:
    void OnInit() override {
        const control_t tabs = Item(IDC_WTR_TABS);
        tabs.Send(TCM_SETEXTENDEDSTYLE, 0, TCS_EX_FLATSEPARATORS);
        for (int tab = 0; tab < kTabCount; ++tab) {
            std::string title = kTabTitles[tab];
            const TCITEMA item{.mask = TCIF_TEXT, .pszText = title.data()};
            tabs.SendPointer(TCM_INSERTITEMA, tab, &item);
            InitList(tab);
        }
        const int stored = ReadSettingInt(kTabSetting, 0);
        tabs.Send(TCM_SETCURSEL, 0 <= stored && stored < kTabCount ? stored : 0);
        ShowWtrTabList();
        ListOf(CurrentTab()).Focus();
        OnNotify(IDC_WTR_TABS, TCN_SELCHANGE, [this] {
            WriteSettingInt(kTabSetting, CurrentTab());
            ShowWtrTabList();
        });
    }

    void InitList(int tab) {
        const list_view_t list = ListOf(tab);
        ShowTable(list, tables_[tab]);
        if (list.Send(LVM_GETCOLUMNWIDTH, 0) > kMaxNameWidth)
            list.Send(LVM_SETCOLUMNWIDTH, 0, kMaxNameWidth);
        Sort(tab);
        OnNotify<NMLISTVIEW>(IDC_WTR_WAYPOINTS + tab, LVN_COLUMNCLICK, [this, tab](const NMLISTVIEW& click) {
            g_WtrOrders[tab].Click(click.iSubItem);
            Sort(tab);
        });
        OnOpenItem(IDC_WTR_WAYPOINTS + tab, [this, tab] {
            if (const int row = ListOf(tab).SelectedItem(); row != kNoItem)
                tables_[tab].OpenObjectAt(row, ShowObjectPropertiesSheet);
        });
    }

    // The selection stays with its item.
    void Sort(int tab) {
        const list_view_t list = ListOf(tab);
        CGpsItemTable& table = tables_[tab];
        const int row = list.SelectedItem();
        const uint32_t selected = row == kNoItem ? 0 : table.IdentityAt(row);
        table.Sort(g_WtrOrders[tab].column, g_WtrOrders[tab].ascending);
        if (row != kNoItem)
            list.SelectItem(static_cast<int>(table.RowOf(selected)));
        InvalidateRect(list, nullptr, TRUE);
    }

    void ShowWtrTabList() const {
        for (int tab = 0; tab < kTabCount; ++tab)
            ListOf(tab).Show(tab == CurrentTab());
    }

    void OnLayout(int width, int height) override {
        ResizeItem(IDC_WTR_TABS, width, height - ItemRect(IDC_WTR_TABS).top);
        RECT area = ItemRect(IDC_WTR_TABS);
        Item(IDC_WTR_TABS).SendPointer(TCM_ADJUSTRECT, FALSE, &area);
        InflateRect(&area, -kListMargin, -kListMargin);
        for (int tab = 0; tab < kTabCount; ++tab)
            MoveWindow(ListOf(tab), area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        std::optional<LRESULT> result;
        for (int tab = 0; tab < kTabCount && !result; ++tab)
            result = HandleTableList(ListOf(tab), tables_[tab], message, lparam);
        return result;
    }

    // Enter has no button to press.
    bool OnOk() override { return false; }

    int CurrentTab() const { return static_cast<int>(Item(IDC_WTR_TABS).Send(TCM_GETCURSEL)); }
    list_view_t ListOf(int tab) const { return List(IDC_WTR_WAYPOINTS + tab); }

    CGpsItemTable tables_[kTabCount] = {CGpsItemTable(wtr_kind_t::kWaypoint), CGpsItemTable(wtr_kind_t::kTrack),
                                        CGpsItemTable(wtr_kind_t::kRoute)};
};

}  // namespace

void ShowWtrListDialog() {
    CWtrListDialog().RunModal(g_MainWindow);
}
