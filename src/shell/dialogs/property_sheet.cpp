#include "shell/dialogs/property_sheet.h"

#include <exception>
#include <utility>

#include "editing/undo.h"
#include "shell/app.h"
#include "shell/exception_guard.h"
#include "shell/languages.h"

namespace {

constexpr char kCentered[] = "Centered";
constexpr char kSheetState[] = "SheetState";
// The sheet's own Apply button.
constexpr int kApplyButton = 0x3021;

// What a property sheet keeps while it runs: OK and Apply send every page its turn to apply, and all that they do is
// one step of the history, or nothing when one of them fails.
struct sheet_state_t {
    std::string caption;
    WNDPROC procedure = nullptr;
    bool applying = false;
    std::exception_ptr failure;  // Of the page that could not apply.
};

// Sheets are made on the main thread alone. No thread-local: a thread's first use of one takes memory, which a sheet
// that opens at the edge does not have.
sheet_state_t* g_StartingSheet = nullptr;

sheet_state_t* StateOf(HWND sheet) {
    return static_cast<sheet_state_t*>(GetPropA(sheet, kSheetState));
}

// The pages apply inside one undo group; a page that throws ends it, and the group undoes what the others did.
LRESULT ApplyAsOneStep(sheet_state_t& state, HWND sheet, UINT message, WPARAM wparam, LPARAM lparam) {
    state.applying = true;
    state.failure = nullptr;
    LRESULT result = 0;
    GuardCallback([&] {
        PerformAsOneStep(state.caption, [&] {
            result = CallWindowProcA(state.procedure, sheet, message, wparam, lparam);
            state.applying = false;
            if (state.failure)
                std::rethrow_exception(std::exchange(state.failure, nullptr));
        });
    });
    state.applying = false;
    return result;
}

LRESULT CALLBACK SheetProcedure(HWND sheet, UINT message, WPARAM wparam, LPARAM lparam) {
    sheet_state_t& state = *StateOf(sheet);
    const WNDPROC procedure = state.procedure;
    const bool applies = message == PSM_APPLY ||
                         (message == PSM_PRESSBUTTON && (wparam == PSBTN_OK || wparam == PSBTN_APPLYNOW)) ||
                         (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == kApplyButton));
    if (applies && !state.applying)
        return ApplyAsOneStep(state, sheet, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        RemovePropA(sheet, kSheetState);
    }
    return CallWindowProcA(procedure, sheet, message, wparam, lparam);
}

int CALLBACK SheetCallback(HWND sheet, UINT message, LPARAM) {
    if (message == PSCB_INITIALIZED && g_StartingSheet) {
        sheet_state_t& state = *std::exchange(g_StartingSheet, nullptr);
        SetPropA(sheet, kSheetState, &state);
        state.procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SheetProcedure)));
    }
    return 0;
}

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
    if (code == PSN_APPLY) {
        sheet_state_t* const state = StateOf(Sheet());
        if (!state || !state->applying)
            return OnApply() ? PSNRET_NOERROR : PSNRET_INVALID;
        try {
            return OnApply() ? PSNRET_NOERROR : PSNRET_INVALID;
        } catch (...) {
            // The sheet reports it once the group is undone; the pages after this one do not apply.
            state->failure = std::current_exception();
            return PSNRET_INVALID;
        }
    }
    if (code != PSN_SETACTIVE)
        return std::nullopt;
    OnActivate();
    return 0;
}

void RunPropertySheet(const std::string& caption, const std::vector<CPropertyPage*>& pages, int start_page) {
    std::vector<PROPSHEETPAGEA> descriptions;
    for (CPropertyPage* page : pages)
        descriptions.push_back(page->Describe());
    sheet_state_t state{caption};
    sheet_state_t* const outer = std::exchange(g_StartingSheet, &state);
    RunSheet(caption, descriptions, start_page, PSH_USECALLBACK);
    g_StartingSheet = outer;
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
    if (flags & PSH_USECALLBACK)
        header.pfnCallback = SheetCallback;
    return PropertySheetA(&header);
}
