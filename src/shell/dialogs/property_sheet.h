// Property sheets and their pages. The caller owns the pages, usually as local variables:
//
//     CGeneralPage general(object);
//     CSourcePage source(object);
//     RunPropertySheet(caption, {&general, &source});
#pragma once

#include <windows.h>

#include <prsht.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/dialogs/dialog.h"

// Its tab shows the caption of its template. Its window is created when the user first turns to it.
class CPropertyPage : public CDialog {
public:
    using CDialog::CDialog;

    PROPSHEETPAGEA Describe();

protected:
    // Each time the page comes to the front.
    virtual void OnActivate() {}
    // OK or Apply, for every page that has been shown. False keeps the sheet open, on this page; so does an exception,
    // after which the actions of all pages are undone.
    virtual bool OnApply() { return true; }

    control_t Sheet() const { return control_t(GetParent(Window())); }
    // Enables the Apply button.
    void SetChanged() const;
    void SetChangedBy(ids_t ids);
    // Closes the sheet as its OK or Cancel button would.
    void CloseSheet(bool ok) const;

    std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam) override;
    virtual std::optional<LRESULT> OnSheetNotify(UINT code);

private:
    // These belong to the sheet.
    bool OnOk() final { return false; }
    void OnCancel() final { CloseSheet(false); }

    static INT_PTR CALLBACK PageProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
};

using page_ptr_t = std::unique_ptr<CPropertyPage>;

// Modal, centred over the main window. Whatever the pages do when OK or Apply is pressed is one step of the history,
// named by the caption when there are several actions; when a page throws, the others' actions are undone and the
// sheet stays open.
void RunPropertySheet(const std::string& caption, const std::vector<page_ptr_t>& pages);
void RunPropertySheet(const std::string& caption, const std::vector<CPropertyPage*>& pages, int start_page = 0);

// The common ground of sheets and wizards; positive when the user ended it with OK or Finish.
INT_PTR RunSheet(const std::string& caption, const std::vector<PROPSHEETPAGEA>& pages, int start_page, DWORD flags);
