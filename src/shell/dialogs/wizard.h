// Wizards: pages that the user walks through to fill one record. A wizard may run on the load thread.
#pragma once

#include <string>
#include <vector>

#include "platform/win/handle.h"
#include "resources/picture_ids.h"
#include "shell/dialogs/property_sheet.h"

// The numbers are those of a loader's result.
enum class wizard_result_t { kFinished = 0, kCancelled = 2, kFailed = 3 };

// Shows its banner in the static IDC_WIZARD_BANNER, and sets the wizard's buttons by its place among the pages.
class CWizardPage : public CPropertyPage {
public:
    explicit CWizardPage(int template_id, banner_id_t banner = kBannerWizard)
        : CPropertyPage(template_id), banner_id_(banner) {}

protected:
    // Next, or Finish on the last page. False stays on the page.
    virtual bool OnNext() { return true; }
    virtual void OnBack() {}
    // A page that has nothing to ask is passed over in both directions; the last one cannot be.
    virtual bool IsSkipped() const { return false; }

    // Next or Finish; enabled until this says otherwise.
    void EnableNext(bool enabled);

    std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam) override;
    std::optional<LRESULT> OnSheetNotify(UINT code) override;

private:
    friend wizard_result_t RunWizard(const std::string& title, const std::vector<CWizardPage*>& pages);

    void ShowButtons() const;

    banner_id_t banner_id_;
    bitmap_t banner_;
    bool is_first_ = false;
    bool is_last_ = false;
    bool next_enabled_ = true;
    bool cancelled_ = false;
};

wizard_result_t RunWizard(const std::string& title, const std::vector<CWizardPage*>& pages);
