// The page of an object's elements or origins. Its buttons act at once; only the end level waits for OK.
#include "core/host.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/properties/element_list.h"
#include "editing/sheets/coordinate_editor.h"
#include "editing/sheets/object_pages.h"
#include "resources/object_sheet_ids.h"
#include "shell/view/win/select_levels_dialog.h"

namespace {

list_sort_t g_ElementOrder;

int CALLBACK ElementListSortProc(LPARAM first_row, LPARAM second_row, LPARAM window) {
    const list_view_t list(item_value_t(window).As<HWND>());
    const auto cell = [&](LPARAM row) { return list.ItemText(static_cast<int>(row), g_ElementOrder.column); };
    if (!g_ElementOrder.ascending)
        std::swap(first_row, second_row);
    return CompareElementCells(g_ElementOrder.column, cell(first_row), cell(second_row));
}

class CElementsPage : public CObjectPage {
public:
    explicit CElementsPage(rgn_t& object) : CObjectPage(IDD_OBJECT_ELEMENTS, object) {}

private:
    void OnInit() override {
        MakeColumns();
        FillElementList();
        List(IDC_ELEMENT_LIST).SelectItem(0);
        EnableButtons();
        ShowEndLevel();

        SetChangedBy({IDC_ELEMENT_END_LEVEL});
        OnChange({IDC_ELEMENT_LIST}, [this] { EnableButtons(); });
        OnNotify<NMLISTVIEW>(IDC_ELEMENT_LIST, LVN_COLUMNCLICK, [this](const NMLISTVIEW& click) {
            g_ElementOrder.Click(click.iSubItem);
            ListView_SortItemsEx(Item(IDC_ELEMENT_LIST), ElementListSortProc, click.hdr.hwndFrom);
        });
        OnClick(IDC_ELEMENT_SHOW, [this] { ShowElementOnMap(object_, FirstSelected()); });
        OnEdit(IDC_ELEMENT_DELETE, [this] {
            DeleteElements(object_, SelectedIndexes());
            return true;
        });
        OnEdit(IDC_ELEMENT_COPY, [this] { return CopyToLevels(); });
        OnEdit(IDC_ELEMENT_EDIT, [this] { return EditElementCoordinates(Window(), object_, FirstSelected()); });
        OnEdit(IDC_ELEMENT_REFRESH_HOLES, [this] { return RefreshHoles(object_); });
        OnEdit(IDC_ELEMENT_NORMALIZE, [this] {
            const bool done = NormalizeObject(object_);
            ShowEndLevel();
            return done;
        });
    }

    // `edit` answers whether the object has changed.
    void OnEdit(int button, std::function<bool()> edit) {
        OnClick(button, [this, edit] {
            if (!edit())
                return;
            FillElementList();
            EnableButtons();
            RedrawMap();
        });
    }

    void MakeColumns() const {
        const list_view_t list = List(IDC_ELEMENT_LIST);
        if (object_.kind == kPoint)
            return list.Setup({{"#"}, {"Level"}, {"Lat/Lon"}});
        const bool polygon = object_.kind == kPolygon;
        list.Setup({{"#"},
                    {"Level"},
                    {"Lat/Lon of 1st point"},
                    {"Nodes", true},
                    {polygon ? "Area" : "Length", true},
                    {polygon ? "Kind" : ""}});
    }

    void FillElementList() const {
        const list_view_t list = List(IDC_ELEMENT_LIST);
        list.Clear();
        for (const redraw_lock_t no_painting(list); const element_row_t& row : ListElements(object_)) {
            const auto& [number, level, position, nodes, size, kind] = row.cells;
            list.AddItem(row.index, {number, level, position, nodes, size, kind});
        }
        list.AutosizeColumns();
    }

    void EnableButtons() const {
        const LRESULT selected = Item(IDC_ELEMENT_LIST).Send(LVM_GETSELECTEDCOUNT);
        Item(IDC_ELEMENT_DELETE).Enable(selected > 0);
        Item(IDC_ELEMENT_COPY).Enable(selected > 0 && !g_Map.levels.empty());
        EnableItems({IDC_ELEMENT_EDIT, IDC_ELEMENT_SHOW}, selected == 1);
        Item(IDC_ELEMENT_REFRESH_HOLES).Enable(object_.kind == kPolygon && !object_.IsDeleted());
        Item(IDC_ELEMENT_NORMALIZE).Enable(CanNormalizeObject(object_));
    }

    void ShowEndLevel() const { Item(IDC_ELEMENT_END_LEVEL).SetInt(object_.end_level); }

    int FirstSelected() const { return List(IDC_ELEMENT_LIST).Selected().value_or(kNoItem); }

    std::vector<int> SelectedIndexes() const {
        const list_view_t list = List(IDC_ELEMENT_LIST);
        std::vector<int> indexes;
        for (const int row : list.SelectedItems())
            indexes.push_back(list.ItemParam(row));
        return indexes;
    }

    bool CopyToLevels() const {
        std::set<int> levels;
        if (!SelectLevelsDialog(Window(), levels) || levels.empty())
            return false;
        CopyElementsToLevels(object_, SelectedIndexes(), levels);
        return true;
    }

    bool ApplyToObject() override {
        const unsigned level = Item(IDC_ELEMENT_END_LEVEL).UInt().value_or(0);
        if (level != object_.end_level) {
            SetObjectEndLevel(object_, static_cast<int>(std::min<unsigned>(level, kMaxEndLevel)));
            RedrawMap();
        }
        return true;
    }
};

}  // namespace

page_ptr_t MakeElementsPage(rgn_t& object) {
    return std::make_unique<CElementsPage>(object);
}
