// The page of the map's levels, and the dialog of one level.
#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/map_actions.h"
#include "editing/properties/level_settings.h"
#include "editing/sheets/map_pages.h"
#include "resources/map_sheet_ids.h"

namespace {

void FillBits(combo_t combo, int highest, int lowest, int selected) {
    for (int bits = highest; bits >= lowest; --bits)
        combo.Add(Format("%d (%s)", bits, ScaleName(bits)), bits);
    combo.Select(selected);
}

class CLevelDialog : public CDialog {
public:
    explicit CLevelDialog(int index) : CDialog(IDD_LEVEL), index_(index) {}

private:
    void OnInit() override {
        const std::lock_guard lock(g_MapLock);
        const map_level_t level = g_Map.levels[index_];
        FillBits(Combo(IDC_LEVEL_BITS), MaxLevelBits(g_Map), kMinLevelBits, level.bits);
        FillBits(Combo(IDC_LEVEL_RANGE), level.bits, MinRangeBits(g_Map, index_), level.range_bits);
        Item(IDC_LEVEL_RANGE).Enable(g_Map.type_set == &g_NavitelTypeSet);
        for (int zoom = 0; zoom <= kMaxLevelZoom; ++zoom)
            Combo(IDC_LEVEL_ZOOM).Add(Format("%d (%s)", zoom, ZoomName(zoom)), zoom);
        Combo(IDC_LEVEL_ZOOM).Select(g_Map.zooms[index_]);
        Item(IDC_LEVEL_ZOOM).Enable(g_Map.type_set != &g_HoluxTypeSet);
    }

    bool OnOk() override {
        const std::optional<int> bits = Combo(IDC_LEVEL_BITS).Selected();
        const std::optional<int> zoom =
            Item(IDC_LEVEL_ZOOM).IsEnabled() ? Combo(IDC_LEVEL_ZOOM).Selected() : g_Map.zooms[index_];
        if (!bits || !zoom)
            return false;
        const combo_t range = Combo(IDC_LEVEL_RANGE);
        ChangeLevel(index_, ChosenLevel(g_Map.levels[index_], *bits, range.Selected(), range.IsEnabled()), *zoom);
        return true;
    }

    int index_;
};

class CLevelsPage : public CPropertyPage {
public:
    CLevelsPage() : CPropertyPage(IDD_MAP_LEVELS) {}

private:
    void OnInit() override {
        List(IDC_LEVEL_LIST).Setup({{"Level"}, {"Bits"}, {"Lat grid"}, {"GPS zoom"}, {"MapSource zoom"}});
        OnChange({IDC_LEVEL_LIST}, [this] { EnableButtons(); });
        OnClick(IDC_LEVEL_INSERT, [this] { Change(InsertLevel); });
        OnClick(IDC_LEVEL_REMOVE, [this] { Change(RemoveLevel); });
        OnClick(IDC_LEVEL_EDIT, [this] { Edit(); });
        OnOpenItem(IDC_LEVEL_LIST, [this] { Edit(); });
    }

    // The grid depends on the type set.
    void OnActivate() override { FillLevelList(SelectedOrFirst()); }
    bool OnApply() override {
        OnActivate();
        return true;
    }

    int SelectedOrFirst() const { return List(IDC_LEVEL_LIST).Selected().value_or(0); }

    void FillLevelList(int selected) const {
        const std::lock_guard lock(g_MapLock);
        const list_view_t list = List(IDC_LEVEL_LIST);
        list.Enable(!g_Map.levels.empty());
        list.Clear();
        for (int index = 0; index < std::ssize(g_Map.levels); ++index) {
            const auto [name, bits, grid, scale, zoom] = LevelCells(g_Map, index);
            list.AddItem(index, {name, bits, grid, scale, zoom});
        }
        list.AutosizeColumns();
        list.SelectItem(selected);
        EnableButtons();
    }

    void EnableButtons() const {
        const std::lock_guard lock(g_MapLock);
        const int selected = List(IDC_LEVEL_LIST).SelectedItem();
        Item(IDC_LEVEL_INSERT).Enable(CanInsertLevel(g_Map));
        Item(IDC_LEVEL_REMOVE).Enable(CanRemoveLevel(g_Map, selected));
        Item(IDC_LEVEL_EDIT).Enable(!g_Map.levels.empty());
    }

    void Change(void (*action)(int index)) const {
        const int index = SelectedOrFirst();
        action(index);
        FillLevelList(index);
    }

    void Edit() const {
        if (const auto index = List(IDC_LEVEL_LIST).Selected(); index && CLevelDialog(*index).RunModal(Window()))
            FillLevelList(*index);
    }
};

}  // namespace

page_ptr_t MakeMapLevelsPage() {
    return std::make_unique<CLevelsPage>();
}
