// The second page of the drawing wizard: a tab for each list of things that need a map type.
#pragma once

#include "core/rgn_kind.h"
#include "core/types/win/type_drawing.h"
#include "import/dxf/dxf_wizard.h"
#include "shell/dialogs/wizard.h"

class CDxfTypesPage : public CWizardPage {
public:
    explicit CDxfTypesPage(CDxfWizard& wizard);

private:
    // A row of a list. The row's value is its index in `rows_`, and it is good until the tab becomes stale.
    struct row_t {
        std::string_view name;
        uint16_t* type;
        size_t block = 0;
        const dxf_line_style_t* style = nullptr;
        dxf_line_choice_t* line = nullptr;
    };

    void OnInit() override;
    void OnActivate() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

    void SetUpList(dxf_tab_t tab, std::initializer_list<list_column_t> columns);
    void BindButtons();
    void UpdateDxfTypeTabs();
    void ShowDxfTypesTab();
    std::vector<row_t> CollectRows(dxf_tab_t tab);
    void FillList(dxf_tab_t tab);
    // Nothing for a block that is imported as objects.
    std::optional<rgn_kind_t> KindOf(dxf_tab_t tab, const row_t& row);
    void ShowChoice(dxf_tab_t tab, int line);
    void ShowChoices(dxf_tab_t tab);
    const row_t* SelectedRow() const;
    void ShowSelection();

    bool ChooseType(rgn_kind_t kind, uint16_t& type, const std::string& caption) const;
    void ChooseTypeOfRow();
    void ResetTypes(rgn_kind_t kind, uint16_t type, const std::function<void(uint16_t)>& reset);
    // The first of the tab's two radio buttons, or the second.
    void SetRowKind(bool first);

    CDxfWizard& wizard_;
    std::vector<dxf_tab_t> tabs_;
    std::optional<dxf_tab_t> tab_;
    std::array<std::vector<row_t>, kDxfTabCount> rows_;
    std::array<list_sort_t, kDxfTabCount> orders_;
    uint32_t longest_pattern_ = 0;
    image_list_t colors_;
};
