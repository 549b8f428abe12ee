#include "import/shp/win/shp_attributes_dialog.h"

#include "import/shp/win/table_preview.h"
#include "resources/shp_import_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

// The row of an attribute has its number.
class CExtraAttributesDialog : public CDialog {
public:
    explicit CExtraAttributesDialog(shp_import_t& import) : CDialog(IDD_SHP_ATTRIBUTES), import_(import) {}

private:
    static constexpr int kFieldColumn = 1;

    list_view_t Attributes() const { return List(IDC_SHP_ATTRIBUTES); }
    list_view_t Fields() const { return List(IDC_SHP_FIELDS); }

    void OnInit() override {
        Attributes().Setup({{"Attribute"}, {"Field"}}, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        for (const shp_attribute_info_t& attribute : ShpAttributesOf(import_.kind))
            Attributes().AddItem(0, {attribute.name});
        SetupTablePreview(Fields(), import_);
        ShowBindings();
        Attributes().AutosizeColumns();

        OnChange({IDC_SHP_ATTRIBUTES}, [this] { OnAttributesChanged(); });
        OnClick(IDC_SHP_BIND_DEFAULTS, [this] {
            import_.bindings = BindDefaultFields(import_.table, import_.kind);
            ShowBindings();
        });
        OnClick(IDC_SHP_RESET_BINDINGS, [this] {
            import_.bindings = {};
            ShowBindings();
        });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        if (const std::optional<int> field = ClickedField(Fields(), message, lparam))
            SetBinding(*field);
        return std::nullopt;
    }

    void SetBinding(int field) {
        if (const int attribute = Attributes().SelectedItem(); attribute != kNoItem) {
            import_.bindings[attribute] = field;
            ShowBindings();
        }
    }

    // A box can only be cleared: it takes a click on a field to bind one.
    void OnAttributesChanged() {
        if (filling_)
            return;
        for (int attribute = 0; attribute < Attributes().Count(); ++attribute) {
            if (!Attributes().IsItemChecked(attribute))
                import_.bindings[attribute] = kNoField;
        }
        ShowBindings();
    }

    void ShowBindings() {
        const list_view_t list = Attributes();
        filling_ = true;
        for (int attribute = 0; attribute < list.Count(); ++attribute) {
            const int field = import_.bindings[attribute];
            list.SetItemText(attribute, kFieldColumn,
                             field == kNoField ? "-" : import_.coding.Decode(import_.table.GetFieldName(field)));
            list.SetItemChecked(attribute, field != kNoField);
        }
        filling_ = false;
        const int selected = list.SelectedItem();
        Fields().SelectColumn(selected == kNoItem ? kNoField : import_.bindings[selected]);
    }

    shp_import_t& import_;
    bool filling_ = false;  // The list also reports the dialog's own changes.
};

}  // namespace

void ShowExtraAttributesDialog(HWND parent, shp_import_t& import) {
    CExtraAttributesDialog(import).RunModal(parent);
}
