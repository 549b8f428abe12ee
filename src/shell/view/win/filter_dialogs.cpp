#include "shell/view/win/filter_dialogs.h"

#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/win/type_chooser.h"
#include "resources/filters_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/dialog.h"
#include "shell/view/selection_filters.h"

namespace {

template <typename Filter>
class CFilterDialog : public CDialog {
public:
    using CDialog::CDialog;

    void AskAndSelect(HWND parent) {
        if (!RunModal(parent))
            return;
        filter_.Store();
        SelectByFilter(filter_);
    }

protected:
    void OnInit() override { Item(IDC_FILTER_IN_SELECTION).Enable(!g_Selection.empty()); }

    bool OnOk() override {
        filter_.in_selection_only = Item(IDC_FILTER_IN_SELECTION).IsChecked();
        return true;
    }

    Filter filter_;
};

class CTypeFilterDialog final : public CFilterDialog<CTypeFilter> {
public:
    CTypeFilterDialog() : CFilterDialog(IDD_TYPE_FILTER) {}

private:
    void OnInit() override {
        CFilterDialog::OnInit();
        const combo_t kinds = Combo(IDC_FILTER_KIND);
        for (const rgn_kind_t kind : kAllKinds)
            kinds.Add(g_TypeKindNames[kind], kind);
        kinds.Select(filter_.kind);
        ShowType();

        OnChange({IDC_FILTER_KIND}, [this, kinds] {
            filter_.kind = kinds.Selected<rgn_kind_t>().value_or(kPoint);
            filter_.type = 0;
            ShowType();
        });
        OnClick(IDC_FILTER_CHOOSE_TYPE, [this] {
            const char* caption = GetResString(IDS_CHOOSE_FILTER_TYPE);
            if (ChooseObjectTypeDialog(Window(), filter_.kind, filter_.type, g_Map.type_set, true, caption, false))
                ShowType();
        });
    }

    void ShowType() const { Item(IDC_FILTER_TYPE).SetText(filter_.DescribeType()); }
};

class CLabelFilterDialog final : public CFilterDialog<CLabelFilter> {
public:
    CLabelFilterDialog() : CFilterDialog(IDD_LABEL_FILTER) {}

private:
    void OnInit() override {
        CFilterDialog::OnInit();
        Item(IDC_FILTER_PATTERN).SetText(filter_.Pattern());
        Item(IDC_FILTER_CASE).SetChecked(filter_.case_sensitive);
        Item(IDC_FILTER_REGEXP).Enable(false);
        TakePattern();
        OnChange({IDC_FILTER_PATTERN}, [this] { TakePattern(); });
    }

    bool OnOk() override {
        filter_.case_sensitive = Item(IDC_FILTER_CASE).IsChecked();
        return CFilterDialog::OnOk();
    }

    void TakePattern() {
        filter_.SetPattern(Item(IDC_FILTER_PATTERN).Text());
        Item(IDOK).Enable(!filter_.Pattern().empty());
    }
};

}  // namespace

void SelectByType(HWND parent) {
    CTypeFilterDialog().AskAndSelect(parent);
}

void SelectByLabel(HWND parent) {
    CLabelFilterDialog().AskAndSelect(parent);
}
