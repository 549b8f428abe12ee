#include "shell/view/win/floating_dialog.h"

#include "shell/app.h"
#include "shell/tools/tools.h"

void CFloatingDialog::Show() const {
    const POINT corner = place_.Read();
    SetWindowPos(Window(), HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CFloatingDialog::Hide() const {
    if (IsChild(Window(), GetFocus()))
        SetFocus(g_MainWindow);
    ShowWindow(Window(), SW_HIDE);
}

void CFloatingDialog::OnCancel() {
    ToolOnActionCancel();
}

std::optional<LRESULT> CFloatingDialog::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInit();
            RegisterFloatingWindow(Window());
            // With the focus it would take the shortcut keys, even while hidden.
            return FALSE;
        case WM_MOVE: place_.Store(Window()); return 0;
        case WM_CLOSE: SetCurrentTool(DragTool); return 0;
        case WM_DESTROY: UnregisterFloatingWindow(Window()); return 0;
        default: return CDialog::Dispatch(message, wparam, lparam);
    }
}
