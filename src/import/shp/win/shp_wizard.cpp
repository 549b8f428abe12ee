// The shape file wizard's page of labels, and the order of all four.
#include "import/shp/win/shp_attributes_dialog.h"
#include "import/shp/win/shp_type_page.h"
#include "import/shp/win/table_preview.h"
#include "import/win/coords_page.h"
#include "import/win/import_controls.h"
#include "import/win/levels_page.h"
#include "resources/shp_import_ids.h"

namespace {

class CShpLabelsPage : public CWizardPage {
public:
    explicit CShpLabelsPage(shp_import_t& import) : CWizardPage(IDD_SHP_LABELS), import_(import) {}

private:
    void OnInit() override {
        Item(IDC_SHP_USE_LABELS).SetChecked(true);
        Item(IDC_SHP_OEM).SetChecked(import_.coding.IsOem());
        FillTransliterations(Combo(IDC_SHP_TRANSLIT), import_.coding);
        SetupTablePreview(List(IDC_SHP_FIELDS), import_);
        SetLabelField(GuessLabelField(import_.table));

        OnClick(IDC_SHP_USE_LABELS, [this] {
            const bool used = Item(IDC_SHP_USE_LABELS).IsChecked();
            EnableItems({IDC_SHP_FIELDS, IDC_SHP_OEM, IDC_SHP_TRANSLIT}, used);
            if (!used)
                SetLabelField(kNoField);
        });
        OnClick(IDC_SHP_OEM, [this] {
            import_.coding.SetOem(Item(IDC_SHP_OEM).IsChecked());
            FillFieldRows(List(IDC_SHP_FIELDS), import_);
            SetLabelField(import_.label_field);
        });
        OnChange({IDC_SHP_TRANSLIT},
                 [this] { import_.coding.SetTable(*Combo(IDC_SHP_TRANSLIT).Selected<const translit_table_t*>()); });
        OnClick(IDC_SHP_EXTRA, [this] { ShowExtraAttributesDialog(Window(), import_); });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        if (const std::optional<int> field = ClickedField(List(IDC_SHP_FIELDS), message, lparam))
            SetLabelField(*field);
        return std::nullopt;
    }

    void SetLabelField(int field) {
        import_.label_field = field;
        List(IDC_SHP_FIELDS).SelectColumn(field);
    }

    shp_import_t& import_;
};

}  // namespace

load_result_t RunShpImportWizard(shp_import_t& import, const std::string& path) {
    CShpTypePage type(import);
    CShpLabelsPage labels(import);
    CCoordsPage coordinates(import.coords);
    CLevelsPage levels(import.levels);
    return RunImportWizard(path, {&type, &labels, &coordinates, &levels});
}
