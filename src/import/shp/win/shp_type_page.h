// The shape file wizard's first page: one type for all objects, the codes in a field, or a type for each of a field's
// values.
#pragma once

#include "import/shp/shp_import.h"
#include "shell/dialogs/wizard.h"

class CShpTypePage : public CWizardPage {
public:
    explicit CShpTypePage(shp_import_t& import);

private:
    // What a row of the list of values carries.
    using value_type_t = shp_import_t::value_types_t::value_type;

    void OnInit() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

    void SetUpTabs();
    void BindHandlers();
    void SetTypeSet(const type_set_t& type_set);
    void SetTypeField(int field);
    // Shows the controls of the chosen tab, up to date.
    void Refresh();

    void FillValueList();
    // The type is the record of the code, or the generic record that it stands for.
    void ShowValueType(int row, uint16_t code, const rgn_type_t& type) const;
    bool ChooseType(uint16_t& code, const std::string& prompt) const;
    void ChooseTypeOfValue();

    shp_import_t& import_;
    bool values_stale_ = true;
    list_sort_t value_order_;
};
