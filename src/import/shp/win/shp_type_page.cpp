#include "import/shp/win/shp_type_page.h"

#include "core/types/type_names.h"
#include "editing/win/type_chooser.h"
#include "editing/win/type_list.h"
#include "import/shp/win/table_preview.h"
#include "import/win/import_controls.h"
#include "resources/shp_import_ids.h"
#include "shell/app.h"

using enum shp_type_mode_t;

namespace {

enum value_column_t { kValueColumn, kCodeColumn, kDescriptionColumn, kLocalNameColumn };

list_sort_t g_TypeListOrder;

}  // namespace

CShpTypePage::CShpTypePage(shp_import_t& import) : CWizardPage(IDD_SHP_TYPE), import_(import) {}

void CShpTypePage::OnInit() {
    for (const rgn_kind_t kind : kAllKinds)
        Combo(IDC_SHP_KIND).Add(g_TypeKindNames[kind], kind);
    Combo(IDC_SHP_KIND).Select(import_.kind);
    SetUpTabs();
    SetTypeSet(FillImportTypeSets(Combo(IDC_SHP_TYPE_SET)));
    BindHandlers();
}

void CShpTypePage::SetUpTabs() {
    WPARAM index = 0;
    for (std::string title : {"From list", "From field", "From field value"}) {
        const TCITEMA tab{.mask = TCIF_TEXT, .pszText = title.data()};
        Item(IDC_SHP_TYPE_TABS).SendPointer(TCM_INSERTITEMA, index++, &tab);
    }
    SetupTypeList(List(IDC_SHP_TYPE_LIST));
    SetupTablePreview(List(IDC_SHP_TYPE_FIELDS), import_);
    for (int field = 0; field < import_.table.GetFieldCount(); ++field)
        Combo(IDC_SHP_VALUE_FIELD).Add(import_.coding.Decode(import_.table.GetFieldName(field)), field);
    List(IDC_SHP_VALUES).Setup({{"Value"}, {"Type"}, {"Description"}});
    if (g_HaveTypeNames)
        List(IDC_SHP_VALUES).InsertColumn(kLocalNameColumn, {g_TypeNamesLanguage});
}

void CShpTypePage::BindHandlers() {
    OnChange({IDC_SHP_TYPE_SET}, [this] { SetTypeSet(**Combo(IDC_SHP_TYPE_SET).Selected<const type_set_t*>()); });
    OnNotify(IDC_SHP_TYPE_TABS, TCN_SELCHANGE, [this] {
        import_.type_mode = static_cast<shp_type_mode_t>(Item(IDC_SHP_TYPE_TABS).Send(TCM_GETCURSEL));
        if (import_.type_mode == kFromFieldValue && import_.type_field == kNoField && import_.table.GetFieldCount() > 0)
            SetTypeField(0);
        Refresh();
    });

    OnChange({IDC_SHP_TYPE_LIST}, [this] {
        if (const std::optional<uint16_t> code = List(IDC_SHP_TYPE_LIST).Selected<uint16_t>()) {
            import_.listed_type = code;
            EnableNext(import_.IsShpTypeChosen());
        }
    });
    SortOnColumnClick(IDC_SHP_TYPE_LIST, g_TypeListOrder);

    OnChange({IDC_SHP_VALUE_FIELD}, [this] { SetTypeField(Combo(IDC_SHP_VALUE_FIELD).SelectedIndex()); });
    OnClick(IDC_SHP_RESET_VALUES, [this] {
        if (uint16_t code = import_.DefaultValueType().code; ChooseType(code, "Select type")) {
            import_.default_value_type = &import_.type_set->FindType(code, import_.kind);
            FillValueList();
        }
    });
    OnOpenItem(IDC_SHP_VALUES, [this] { ChooseTypeOfValue(); });
    SortOnColumnClick(IDC_SHP_VALUES, value_order_);
}

std::optional<LRESULT> CShpTypePage::OnMessage(UINT message, WPARAM, LPARAM lparam) {
    if (const std::optional<int> field = ClickedField(List(IDC_SHP_TYPE_FIELDS), message, lparam))
        SetTypeField(*field);
    return std::nullopt;
}

void CShpTypePage::SetTypeSet(const type_set_t& type_set) {
    List(IDC_SHP_VALUES).Clear();
    values_stale_ = true;
    FillTypeList(List(IDC_SHP_TYPE_LIST), type_set, import_.kind);
    if (g_TypeListOrder.column != kNoItem)
        List(IDC_SHP_TYPE_LIST).Sort(g_TypeListOrder);
    import_.SetTypeSet(type_set);
    Refresh();
}

void CShpTypePage::SetTypeField(int field) {
    values_stale_ |= field != import_.type_field;
    import_.type_field = field;
    List(IDC_SHP_TYPE_FIELDS).SelectColumn(field);
    Combo(IDC_SHP_VALUE_FIELD).Select(field);
    Refresh();
}

void CShpTypePage::Refresh() {
    const shp_type_mode_t mode = import_.type_mode;
    if (mode == kFromFieldValue && values_stale_)
        FillValueList();
    ShowItems({IDC_SHP_TYPE_LIST}, mode == kFromList);
    ShowItems({IDC_SHP_TYPE_FIELDS, IDC_SHP_TYPE_NOTE}, mode == kFromField);
    ShowItems({IDC_SHP_VALUE_FIELD_LABEL, IDC_SHP_VALUE_FIELD, IDC_SHP_RESET_VALUES, IDC_SHP_VALUES},
              mode == kFromFieldValue);
    EnableNext(import_.IsShpTypeChosen());
}

void CShpTypePage::FillValueList() {
    const CWaitCursor waiting;
    const list_view_t list = List(IDC_SHP_VALUES);
    const redraw_lock_t no_painting(list);
    list.Clear();
    for (value_type_t* entry : import_.ResetValueTypes()) {
        const auto& [value, code] = *entry;
        ShowValueType(list.AddItem(entry, {value.empty() ? "<empty>" : import_.coding.Decode(value)}), code,
                      import_.DefaultValueType());
    }
    list.AutosizeColumns();
    values_stale_ = false;
}

void CShpTypePage::ShowValueType(int row, uint16_t code, const rgn_type_t& type) const {
    const list_view_t list = List(IDC_SHP_VALUES);
    list.SetItemText(row, kCodeColumn, Format("0x%04x", code));
    list.SetItemText(row, kDescriptionColumn, type.name);
    if (g_HaveTypeNames)
        list.SetItemText(row, kLocalNameColumn, type.local_name);
}

bool CShpTypePage::ChooseType(uint16_t& code, const std::string& prompt) const {
    return ChooseObjectTypeDialog(Window(), import_.kind, code, import_.type_set, false, prompt.c_str(), false);
}

void CShpTypePage::ChooseTypeOfValue() {
    const list_view_t list = List(IDC_SHP_VALUES);
    const int row = list.SelectedItem();
    if (row == kNoItem)
        return;
    auto& [value, code] = *list.ItemParam<value_type_t*>(row);
    const std::string prompt =
        Format("Select type matching value %.20s of the field %.20s", import_.coding.Decode(value).c_str(),
               import_.coding.Decode(import_.table.GetFieldName(import_.type_field)).c_str());
    if (ChooseType(code, prompt)) {
        ShowValueType(row, code, import_.type_set->FindType(code, import_.kind));
        list.AutosizeColumns();
    }
}
