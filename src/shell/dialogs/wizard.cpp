#include "shell/dialogs/wizard.h"

#include <algorithm>

#include "resources/common_dialogs_ids.h"
#include "shell/dialogs/picture.h"

namespace {

// The answer to a notification of the sheet that refuses to enter or to leave a page.
constexpr LRESULT kRefuse = -1;

}  // namespace

void CWizardPage::EnableNext(bool enabled) {
    next_enabled_ = enabled;
    ShowButtons();
}

void CWizardPage::ShowButtons() const {
    const LPARAM enabled = is_last_ ? PSWIZB_FINISH : PSWIZB_NEXT;
    const LPARAM disabled = is_last_ ? PSWIZB_DISABLEDFINISH : 0;
    Sheet().Send(PSM_SETWIZBUTTONS, 0, (is_first_ ? 0 : PSWIZB_BACK) | (next_enabled_ ? enabled : disabled));
}

std::optional<LRESULT> CWizardPage::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG)
        banner_ = ShowPictureResource(Item(IDC_WIZARD_BANNER), banner_id_);
    return CPropertyPage::Dispatch(message, wparam, lparam);
}

std::optional<LRESULT> CWizardPage::OnSheetNotify(UINT code) {
    switch (code) {
        case PSN_SETACTIVE:
            if (IsSkipped())
                return kRefuse;
            ShowButtons();
            OnActivate();
            return 0;
        case PSN_WIZNEXT:
        case PSN_WIZFINISH: return next_enabled_ && OnNext() ? 0 : kRefuse;
        case PSN_WIZBACK: OnBack(); return 0;
        case PSN_QUERYCANCEL: cancelled_ = true; return 0;
        default: return std::nullopt;
    }
}

wizard_result_t RunWizard(const std::string& title, const std::vector<CWizardPage*>& pages) {
    std::vector<PROPSHEETPAGEA> descriptions;
    for (CWizardPage* page : pages) {
        page->is_first_ = page == pages.front();
        page->is_last_ = page == pages.back();
        page->cancelled_ = false;
        // A wizard's caption is the title of its current page.
        PROPSHEETPAGEA& description = descriptions.emplace_back(page->Describe());
        description.dwFlags |= PSP_USETITLE;
        description.pszTitle = title.c_str();
    }
    if (RunSheet(title, descriptions, 0, PSH_WIZARD) > 0)
        return wizard_result_t::kFinished;
    return std::ranges::any_of(pages, &CWizardPage::cancelled_) ? wizard_result_t::kCancelled
                                                                : wizard_result_t::kFailed;
}
