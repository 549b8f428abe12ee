#include "import/dxf/win/dxf_types_page.h"

#include "core/types/type_names.h"
#include "core/types/type_set.h"
#include "editing/win/type_chooser.h"
#include "import/dxf/dxf_appearance.h"
#include "import/dxf/dxf_pairs.h"
#include "import/dxf/win/dxf_style_pictures.h"
#include "resources/dxf_import_ids.h"

namespace {

struct tab_layout_t {
    const char* title;
    int list;
    int code_column;  // The type's names follow it.
};

constexpr tab_layout_t kTabs[kDxfTabCount] = {
    {"Blocks", IDC_DXF_BLOCK_LIST, 2},
    {"Polylines", IDC_DXF_POLYLINE_LIST, 1},
    {"Closed polylines", IDC_DXF_CLOSED_LIST, 2},
    {"Text", IDC_DXF_TEXT_LIST, 1},
};
// "Cnt" of the blocks, "Rgn kind" of the closed polylines.
constexpr int kDetailColumn = 1;
constexpr size_t kMaxNameInCaption = 20;

}  // namespace

CDxfTypesPage::CDxfTypesPage(CDxfWizard& wizard) : CWizardPage(IDD_DXF_TYPES), wizard_(wizard) {}

void CDxfTypesPage::OnInit() {
    Item(IDC_DXF_TABS).Send(TCM_SETEXTENDEDSTYLE, 0, TCS_EX_FLATSEPARATORS);
    SetUpList(kDxfBlocksTab, {{"Block"}, {"Cnt"}, {"Code"}, {"Description"}});
    SetUpList(kDxfPolylinesTab, {{"Line type"}, {"Code"}, {"Description"}});
    SetUpList(kDxfClosedTab, {{"Line type"}, {"Rgn kind"}, {"Code"}, {"Description"}});
    SetUpList(kDxfTextsTab, {{"Text"}, {"Code"}, {"Description"}});
    colors_ = DxfColorImageList();
    for (const int id : {IDC_DXF_POLYLINE_LIST, IDC_DXF_CLOSED_LIST})
        List(id).SendPointer(LVM_SETIMAGELIST, LVSIL_SMALL, colors_);
    OnNotify(IDC_DXF_TABS, TCN_SELCHANGE, [this] { ShowDxfTypesTab(); });
    BindButtons();
}

void CDxfTypesPage::SetUpList(dxf_tab_t tab, std::initializer_list<list_column_t> columns) {
    const int id = kTabs[tab].list;
    List(id).Setup(columns, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (g_HaveTypeNames)
        List(id).InsertColumn(List(id).ColumnCount(), {g_TypeNamesLanguage});
    SortOnColumnClick(id, orders_[tab], tab == kDxfBlocksTab ? std::vector{kDetailColumn} : std::vector<int>());
    OnChange({id}, [this] { ShowSelection(); });
    OnNotify(id, NM_DBLCLK, [this] { ChooseTypeOfRow(); });
}

void CDxfTypesPage::BindButtons() {
    const auto bind_reset = [this](int id, rgn_kind_t kind, const uint16_t& preset, auto reset) {
        OnClick(id, [this, kind, &preset, reset] { ResetTypes(kind, preset, reset); });
    };
    const CDxfWizard::default_types_t& defaults = wizard_.Defaults();
    bind_reset(IDC_DXF_RESET_BLOCKS, kPoint, defaults.block, [this](uint16_t type) { wizard_.ResetBlockTypes(type); });
    bind_reset(IDC_DXF_RESET_POLYLINES, kPolyline, defaults.polyline,
               [this](uint16_t type) { wizard_.ResetPolylineTypes(type); });
    bind_reset(IDC_DXF_RESET_CLOSED_POLYLINES, kPolyline, defaults.closed_polyline,
               [this](uint16_t type) { wizard_.ResetClosedTypes(true, type); });
    bind_reset(IDC_DXF_RESET_POLYGONS, kPolygon, defaults.polygon,
               [this](uint16_t type) { wizard_.ResetClosedTypes(false, type); });
    bind_reset(IDC_DXF_RESET_TEXTS, kPoint, defaults.text, [this](uint16_t type) { wizard_.ResetTextTypes(type); });
    OnChange({IDC_DXF_AS_POINT, IDC_DXF_AS_POLYLINE}, [this] { SetRowKind(true); });
    OnChange({IDC_DXF_AS_OBJECTS, IDC_DXF_AS_POLYGON}, [this] { SetRowKind(false); });
}

void CDxfTypesPage::OnActivate() {
    // Showing any other tab brings the block choices up to date, and their list would then pass for fresh.
    if (wizard_.IsStale(kDxfBlocksTab))
        FillList(kDxfBlocksTab);
    UpdateDxfTypeTabs();
    ShowDxfTypesTab();
    Item(IDC_DXF_RESET_CLOSED_POLYLINES).Enable(wizard_.Options().closed_mode != dxf_closed_mode_t::kPolygons);
}

std::optional<LRESULT> CDxfTypesPage::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_DRAWITEM || wparam != IDC_DXF_PREVIEW)
        return std::nullopt;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
    const row_t* row = SelectedRow();
    DrawLineStylePreview(item.hDC, item.rcItem, row ? row->style : nullptr, longest_pattern_);
    return TRUE;
}

void CDxfTypesPage::UpdateDxfTypeTabs() {
    const control_t strip = Item(IDC_DXF_TABS);
    strip.Send(TCM_DELETEALLITEMS);
    tabs_.clear();
    size_t selected = 0;
    for (const dxf_tab_t tab : {kDxfBlocksTab, kDxfPolylinesTab, kDxfClosedTab, kDxfTextsTab}) {
        if (!wizard_.HasTab(tab))
            continue;
        if (tab == tab_)
            selected = tabs_.size();
        std::string title = kTabs[tab].title;
        const TCITEMA item{.mask = TCIF_TEXT, .pszText = title.data()};
        strip.SendPointer(TCM_INSERTITEMA, tabs_.size(), &item);
        tabs_.push_back(tab);
    }
    strip.Send(TCM_SETCURSEL, selected);
}

void CDxfTypesPage::ShowDxfTypesTab() {
    const auto selected = static_cast<size_t>(Item(IDC_DXF_TABS).Send(TCM_GETCURSEL));
    tab_ = selected < tabs_.size() ? std::optional(tabs_[selected]) : std::nullopt;
    if (tab_ && wizard_.IsStale(*tab_))
        FillList(*tab_);
    ShowItems({IDC_DXF_BLOCK_GROUP, IDC_DXF_AS_POINT, IDC_DXF_AS_OBJECTS, IDC_DXF_RESET_BLOCKS, IDC_DXF_BLOCK_LIST},
              tab_ == kDxfBlocksTab);
    ShowItems({IDC_DXF_POLYLINE_GROUP, IDC_DXF_RESET_POLYLINES, IDC_DXF_POLYLINE_LIST}, tab_ == kDxfPolylinesTab);
    ShowItems({IDC_DXF_CLOSED_GROUP, IDC_DXF_AS_POLYLINE, IDC_DXF_AS_POLYGON, IDC_DXF_RESET_CLOSED_POLYLINES,
               IDC_DXF_RESET_POLYGONS, IDC_DXF_CLOSED_LIST},
              tab_ == kDxfClosedTab);
    ShowItems({IDC_DXF_RESET_TEXTS, IDC_DXF_TEXT_LIST}, tab_ == kDxfTextsTab);
    Item(IDC_DXF_PREVIEW).Show(tab_ == kDxfPolylinesTab || tab_ == kDxfClosedTab);
    ShowSelection();
}

std::vector<CDxfTypesPage::row_t> CDxfTypesPage::CollectRows(dxf_tab_t tab) {
    std::vector<row_t> rows;
    if (tab == kDxfBlocksTab) {
        const std::span choices = wizard_.BlockChoices();
        for (size_t i = 0; i < choices.size(); ++i) {
            if (const dxf_block_t& block = wizard_.Drawing().blocks[i]; !block.references.empty())
                rows.push_back({block.name, &choices[i].type, i});
        }
    } else if (tab == kDxfTextsTab) {
        for (auto* entry : wizard_.TextTypes().in_order)
            rows.push_back({entry->first, &entry->second});
    } else {
        for (auto& [style, choice] : tab == kDxfClosedTab ? wizard_.ClosedTypes() : wizard_.PolylineTypes())
            rows.push_back({.name = style.line_type->name, .type = &choice.type, .style = &style, .line = &choice});
        longest_pattern_ = LongestPattern(wizard_.GetItems());
    }
    return rows;
}

void CDxfTypesPage::FillList(dxf_tab_t tab) {
    const list_view_t list = List(kTabs[tab].list);
    const redraw_lock_t lock(list);
    rows_[tab].clear();
    list.Clear();
    rows_[tab] = CollectRows(tab);
    for (size_t i = 0; i < rows_[tab].size(); ++i) {
        const row_t& row = rows_[tab][i];
        const int line = list.AddItem(i, {row.name});
        if (row.style)
            list.SetItemImage(line, row.style->color);
        if (tab == kDxfBlocksTab)
            list.SetItemText(line, kDetailColumn,
                             std::to_string(wizard_.Drawing().blocks[row.block].references.size()));
    }
    ShowChoices(tab);
}

std::optional<rgn_kind_t> CDxfTypesPage::KindOf(dxf_tab_t tab, const row_t& row) {
    if (row.line)
        return row.line->as_polyline ? kPolyline : kPolygon;
    if (tab == kDxfBlocksTab && !wizard_.BlockChoices()[row.block].as_point)
        return std::nullopt;
    return kPoint;
}

void CDxfTypesPage::ShowChoice(dxf_tab_t tab, int line) {
    const list_view_t list = List(kTabs[tab].list);
    const row_t& row = rows_[tab][list.ItemParam(line)];
    const std::optional<rgn_kind_t> kind = KindOf(tab, row);
    const rgn_type_t* type = kind ? &wizard_.TypeSet().FindType(*row.type, *kind) : nullptr;
    if (tab == kDxfClosedTab)
        list.SetItemText(line, kDetailColumn, kind == kPolyline ? "polyline" : "polygon");
    const int column = kTabs[tab].code_column;
    list.SetItemText(line, column, type ? Format("0x%04x", *row.type) : "<obj>");
    list.SetItemText(line, column + 1, type ? type->name : "");
    if (g_HaveTypeNames)
        list.SetItemText(line, column + 2, type ? type->local_name : "");
}

void CDxfTypesPage::ShowChoices(dxf_tab_t tab) {
    const list_view_t list = List(kTabs[tab].list);
    for (int line = 0; line < list.Count(); ++line)
        ShowChoice(tab, line);
    if (orders_[tab].column != kNoItem)
        list.Sort(orders_[tab], tab == kDxfBlocksTab && orders_[tab].column == kDetailColumn);
    list.AutosizeColumns();
}

const CDxfTypesPage::row_t* CDxfTypesPage::SelectedRow() const {
    if (!tab_ || wizard_.IsStale(*tab_))
        return nullptr;
    const std::optional<size_t> index = List(kTabs[*tab_].list).Selected<size_t>();
    return index && *index < rows_[*tab_].size() ? &rows_[*tab_][*index] : nullptr;
}

void CDxfTypesPage::ShowSelection() {
    const row_t* row = SelectedRow();
    const CDxfWizard::options_t& options = wizard_.Options();
    if (tab_ == kDxfBlocksTab) {
        Item(IDC_DXF_AS_POINT).Enable(row);
        Item(IDC_DXF_AS_OBJECTS).Enable(row && options.blocks_mode != dxf_blocks_mode_t::kPoints);
        CheckRadio({IDC_DXF_AS_POINT, IDC_DXF_AS_OBJECTS}, row ? !KindOf(*tab_, *row) : kNoItem);
    } else if (tab_ == kDxfClosedTab) {
        Item(IDC_DXF_AS_POLYLINE).Enable(row && options.closed_mode != dxf_closed_mode_t::kPolygons);
        Item(IDC_DXF_AS_POLYGON).Enable(row);
        CheckRadio({IDC_DXF_AS_POLYLINE, IDC_DXF_AS_POLYGON}, row ? !row->line->as_polyline : kNoItem);
    }
    InvalidateRect(Item(IDC_DXF_PREVIEW), nullptr, FALSE);
}

bool CDxfTypesPage::ChooseType(rgn_kind_t kind, uint16_t& type, const std::string& caption) const {
    return ChooseObjectTypeDialog(Sheet(), kind, type, &wizard_.TypeSet(), false, caption.c_str(), false);
}

void CDxfTypesPage::ChooseTypeOfRow() {
    const row_t* row = SelectedRow();
    const std::optional<rgn_kind_t> kind = row ? KindOf(*tab_, *row) : std::nullopt;
    if (!kind)
        return;
    const std::string_view name = row->name.substr(0, kMaxNameInCaption);
    std::string caption;
    if (row->style)
        caption = Format("Select type matching line type %.*s with %d color", DXF_TEXT(name), row->style->color);
    else if (tab_ == kDxfBlocksTab)
        caption = Format("Select type for the block %.*s", DXF_TEXT(name));
    else
        caption = Format("Select type matching text '%.*s'", DXF_TEXT(name));
    if (!ChooseType(*kind, *row->type, caption))
        return;
    const list_view_t list = List(kTabs[*tab_].list);
    ShowChoice(*tab_, list.SelectedItem());
    list.AutosizeColumns();
}

void CDxfTypesPage::ResetTypes(rgn_kind_t kind, uint16_t type, const std::function<void(uint16_t)>& reset) {
    if (!tab_ || !ChooseType(kind, type, "Select type"))
        return;
    reset(type);
    const redraw_lock_t lock(List(kTabs[*tab_].list));
    ShowChoices(*tab_);
}

void CDxfTypesPage::SetRowKind(bool first) {
    const row_t* row = SelectedRow();
    if (!row)
        return;
    if (tab_ == kDxfBlocksTab)
        wizard_.SetBlockAsPoint(row->block, first);
    else if (tab_ == kDxfClosedTab)
        wizard_.SetAsPolyline(*row->line, first);
    ShowChoice(*tab_, List(kTabs[*tab_].list).SelectedItem());
}
