// The drawing wizard's first page, and the order of all four.
#include "core/host.h"
#include "import/dxf/dxf_wizard.h"
#include "import/dxf/win/dxf_types_page.h"
#include "import/win/coords_page.h"
#include "import/win/import_controls.h"
#include "import/win/levels_page.h"
#include "resources/dxf_import_ids.h"
#include "resources/string_ids.h"

namespace {

class CDxfParamsPage : public CWizardPage {
public:
    explicit CDxfParamsPage(CDxfWizard& wizard) : CWizardPage(IDD_DXF_PARAMS), wizard_(wizard) {}

private:
    void OnInit() override {
        wizard_.SetTypeSet(FillImportTypeSets(Combo(IDC_DXF_TYPE_SET)));
        const combo_t blocks = Combo(IDC_DXF_BLOCKS_MODE);
        blocks.Add(GetResString(IDS_DXF_BLOCKS_AS_POINTS), dxf_blocks_mode_t::kPoints);
        blocks.Add(GetResString(IDS_DXF_BLOCKS_AS_OBJECTS), dxf_blocks_mode_t::kObjects);
        blocks.Add(GetResString(IDS_DXF_BLOCKS_AS_CHOSEN), dxf_blocks_mode_t::kChosen);
        const combo_t closed = Combo(IDC_DXF_CLOSED_MODE);
        closed.Add(GetResString(IDS_DXF_CLOSED_AS_POLYLINES), dxf_closed_mode_t::kPolylines);
        closed.Add(GetResString(IDS_DXF_CLOSED_AS_POLYGONS), dxf_closed_mode_t::kPolygons);
        closed.Add(GetResString(IDS_DXF_CLOSED_AS_CHOSEN), dxf_closed_mode_t::kChosen);
        closed.Select(wizard_.Options().closed_mode);
        FillTransliterations(Combo(IDC_DXF_TRANSLIT), wizard_.Coding());

        BindCheck(IDC_DXF_BLOCKS, wizard_.Options().blocks, [this](bool on) { wizard_.SetBlocks(on); });
        BindCheck(IDC_DXF_BLOCK_COMMENT, wizard_.block_name_as_comment,
                  [this](bool on) { wizard_.block_name_as_comment = on; });
        BindCheck(IDC_DXF_POLYLINES, wizard_.Options().polylines, [this](bool on) { wizard_.SetPolylines(on); });
        BindCheck(IDC_DXF_TEXTS, wizard_.texts, [this](bool on) { wizard_.texts = on; });
        BindCheck(IDC_DXF_OEM, wizard_.Coding().IsOem(), [this](bool on) { wizard_.SetOem(on); });
        OnChange({IDC_DXF_TYPE_SET},
                 [this] { wizard_.SetTypeSet(**Combo(IDC_DXF_TYPE_SET).Selected<const type_set_t*>()); });
        OnChange({IDC_DXF_BLOCKS_MODE}, [=, this] { wizard_.SetBlocksMode(*blocks.Selected<dxf_blocks_mode_t>()); });
        OnChange({IDC_DXF_CLOSED_MODE}, [=, this] { wizard_.SetClosedMode(*closed.Selected<dxf_closed_mode_t>()); });
        OnChange({IDC_DXF_TRANSLIT},
                 [this] { wizard_.SetTransliteration(*Combo(IDC_DXF_TRANSLIT).Selected<const translit_table_t*>()); });
        ShowDependentControls();
    }

    void BindCheck(int id, bool checked, const std::function<void(bool)>& set) {
        Item(id).SetChecked(checked);
        OnClick(id, [=, this] {
            set(Item(id).IsChecked());
            ShowDependentControls();
        });
    }

    void ShowDependentControls() {
        const CDxfWizard::options_t& options = wizard_.Options();
        Combo(IDC_DXF_BLOCKS_MODE).Select(options.blocks_mode);
        EnableItems({IDC_DXF_BLOCKS_MODE_LABEL, IDC_DXF_BLOCKS_MODE}, options.blocks && options.polylines);
        EnableItems({IDC_DXF_BLOCK_COMMENT}, options.blocks);
        EnableItems({IDC_DXF_CLOSED_MODE_LABEL, IDC_DXF_CLOSED_MODE}, options.polylines);
        EnableItems({IDC_DXF_OEM, IDC_DXF_TRANSLIT_LABEL, IDC_DXF_TRANSLIT}, wizard_.texts);
        EnableNext(wizard_.HasDxfImportKinds());
    }

    CDxfWizard& wizard_;
};

}  // namespace

load_result_t RunDxfWizard(CDxfWizard& wizard, const std::string& path) {
    CDxfParamsPage parameters(wizard);
    CDxfTypesPage types(wizard);
    CCoordsPage coordinates(wizard.coords);
    CLevelsPage levels(wizard.levels);
    return RunImportWizard(path, {&parameters, &types, &coordinates, &levels});
}
