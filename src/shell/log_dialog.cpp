// The dialog of the message log. ShowLogDialog is declared in core/host.h.
#include "core/log.h"

#include <windows.h>

#include <commctrl.h>

#include "core/document.h"
#include "core/host.h"
#include "core/text_scan.h"
#include "resources/common_dialogs_ids.h"
#include "shell/app.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/source_viewer.h"
#include "shell/exception_guard.h"
#include "shell/shared_gdi.h"

namespace {

void ShowSourceOfLineAt(control_t edit, LPARAM point) {
    const std::string log = edit.Text();
    std::string_view rest = log;
    for (int above = HIWORD(edit.Send(EM_CHARFROMPOS, 0, point)); above > 0; --above)
        NextLine(rest);
    if (const std::optional<uint32_t> offset = ParseLogOffset(NextLine(rest)))
        ShowSourceDialogAtOffset(edit, g_DocumentPath, *offset);
}

LRESULT CALLBACK LogEditSubclassProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message != WM_LBUTTONDBLCLK)
        return DefSubclassProc(edit, message, wparam, lparam);
    GuardCallback([&] { ShowSourceOfLineAt(control_t(edit), lparam); });
    return 0;
}

class CLogDialog : public CDialog {
public:
    CLogDialog() : CDialog(IDD_LOG) {}

private:
    void OnInit() override {
        const control_t edit = Item(IDC_LOG_TEXT);
        edit.SetFont(g_FixedFont);
        edit.SetText(GetLogText());
        SetWindowSubclass(edit, LogEditSubclassProc, 0, 0);
        Item(IDC_LOG_NOTE).Show(LogHasOffsets());
        edit.Focus();
    }
};

}  // namespace

void ShowLogDialog() {
    CLogDialog().RunModal(g_MainWindow);
}
