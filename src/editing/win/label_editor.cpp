#include "editing/win/label_editor.h"

#include <commctrl.h>

#include "core/types/type_set.h"
#include "core/types/win/label_fonts.h"
#include "editing/label_edit.h"
#include "shell/app.h"
#include "shell/dialogs/controls.h"
#include "shell/exception_guard.h"
#include "shell/shared_gdi.h"

namespace {

HWND g_LabelEdit = nullptr;
// Null while the editor is closed.
const rgn_t* g_EditedObject = nullptr;

LRESULT CALLBACK LabelEditProc(HWND edit, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
    return GuardCallback([&]() -> LRESULT {
        if (message == WM_CHAR && (w == VK_RETURN || w == VK_ESCAPE)) {
            // The control would only beep at these.
            CommitLabelEdit(w == VK_RETURN);
            return 0;
        }
        if (message == WM_KILLFOCUS)
            CommitLabelEdit(true);
        return DefSubclassProc(edit, message, w, l);
    });
}

}  // namespace

bool CreateLabelEditWindow(HWND view) {
    g_LabelEdit =
        CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | ES_AUTOHSCROLL, 0,
                        0, 1, 1, view, nullptr, g_AppInstance, nullptr);
    return g_LabelEdit && SetWindowSubclass(g_LabelEdit, LabelEditProc, 0, 0);
}

void StartLabelEdit() {
    const rgn_t* const object = BeginLabelEdit();
    if (!object)
        return;
    g_EditedObject = object;
    const control_t edit(g_LabelEdit);
    const rgn_type_t* const type = object->GetType();
    edit.SetFont(type ? LabelFont(type->label_font) : g_SmallFont);
    edit.SetText(object->label);
    const auto [corner, size] = LabelEditBox(*object, MapToView(object->label_anchor), g_ViewSize);
    SetWindowPos(edit, nullptr, corner.x, corner.y, size.width, size.height, SWP_NOZORDER | SWP_SHOWWINDOW);
    edit.Focus();
    edit.SelectAllText();
    edit.Send(EM_SCROLLCARET);
}

void CommitLabelEdit(bool apply) {
    // Closed first: the loss of the focus must not commit a second time.
    const rgn_t* const object = std::exchange(g_EditedObject, nullptr);
    if (!object)
        return;
    const control_t edit(g_LabelEdit);
    if (GetFocus() == edit)
        SetFocus(g_MainWindow);
    edit.Show(false);
    if (apply)
        FinishLabelEdit(object, edit.Text());
}

bool IsLabelEditOpen() {
    return g_EditedObject != nullptr;
}
