#include "shell/dialogs/property_sheet.h"

#include "shell/app.h"
#include "shell/languages.h"

namespace {

constexpr char kCentered[] = "Centered";

// Only the first page moves the sheet: afterwards it stays where the user puts it.
void CenterPropertySheet(HWND sheet) {
    if (GetPropA(sheet, kCentered))
        return;
    CenterOverParent(sheet);
    SetPropA(sheet, kCentered, reinterpret_cast<HANDLE>(TRUE));
}

}  // namespace

PROPSHEETPAGEA CPropertyPage::Describe() {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.hInstance = LangModuleOf(RT_DIALOG, TemplateId());
    page.pszTemplate = MAKEINTRESOURCEA(TemplateId());
    page.pfnDlgProc = PageProcedure;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

void CPropertyPage::SetChanged() const {
    Sheet().Send(PSM_CHANGED, reinterpret_cast<WPARAM>(Window()));
}

void CPropertyPage::SetChangedBy(ids_t ids) {
    OnChange(ids, [this] { SetChanged(); });
}

void CPropertyPage::CloseSheet(bool ok) const {
    PostMessageA(Sheet(), PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
}

INT_PTR CALLBACK CPropertyPage::PageProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        reinterpret_cast<CPropertyPage*>(reinterpret_cast<const PROPSHEETPAGEA*>(lparam)->lParam)->Attach(window);
        CenterPropertySheet(GetParent(window));
    }
    return Procedure(window, message, wparam, lparam);
}

std::optional<LRESULT> CPropertyPage::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY)
        RemovePropA(Sheet(), kCentered);
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
        if (header.code >= PSN_LAST && header.code <= PSN_FIRST)
            return OnSheetNotify(header.code);
    }
    return CDialog::Dispatch(message, wparam, lparam);
}

std::optional<LRESULT> CPropertyPage::OnSheetNotify(UINT code) {
    if (code == PSN_APPLY)
        return OnApply() ? PSNRET_NOERROR : PSNRET_INVALID;
    if (code != PSN_SETACTIVE)
        return std::nullopt;
    OnActivate();
    return 0;
}

void RunPropertySheet(const std::string& caption, const std::vector<CPropertyPage*>& pages, int start_page) {
    std::vector<PROPSHEETPAGEA> descriptions;
    for (CPropertyPage* page : pages)
        descriptions.push_back(page->Describe());
    RunSheet(caption, descriptions, start_page, PSH_DEFAULT);
}

void RunPropertySheet(const std::string& caption, const std::vector<page_ptr_t>& pages) {
    std::vector<CPropertyPage*> pointers;
    for (const page_ptr_t& page : pages)
        pointers.push_back(page.get());
    RunPropertySheet(caption, pointers);
}

INT_PTR RunSheet(const std::string& caption, const std::vector<PROPSHEETPAGEA>& pages, int start_page, DWORD flags) {
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOCONTEXTHELP | flags;
    // Over another dialog, that is the window to disable; the main one must stay disabled when the sheet closes.
    header.hwndParent = IsModalDialogUp() && GetActiveWindow() ? GetActiveWindow() : g_MainWindow;
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.nStartPage = start_page >= 0 && start_page < std::ssize(pages) ? start_page : 0;
    header.ppsp = pages.data();
    return PropertySheetA(&header);
}
