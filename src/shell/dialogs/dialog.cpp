#include "shell/dialogs/dialog.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "core/text_scan.h"
#include "core/units.h"
#include "shell/exception_guard.h"
#include "shell/languages.h"

namespace {

LRESULT CALLBACK TakeEnterKey(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(window, TakeEnterKey, id);
    const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
    return message == WM_GETDLGCODE && wparam == VK_RETURN ? result | DLGC_WANTMESSAGE : result;
}

// Edits do not tell their parent of a double click.
LRESULT CALLBACK ReportDoubleClick(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message != WM_LBUTTONDBLCLK)
        return DefSubclassProc(edit, message, wparam, lparam);
    NMCLICK click{.hdr = {edit, static_cast<UINT_PTR>(GetDlgCtrlID(edit)), NM_DBLCLK},
                  .dwItemSpec = HIWORD(SendMessageA(edit, EM_CHARFROMPOS, 0, lparam))};
    return SendMessageA(GetParent(edit), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

}  // namespace

CDialog::~CDialog() {
    if (const HWND window = window_) {
        Detach();
        DestroyWindow(window);
    }
}

bool CDialog::RunModal(HWND owner) {
    modal_ = true;
    return DialogBoxParamA(LangModuleOf(RT_DIALOG, template_id_), MAKEINTRESOURCEA(template_id_),
                           GetAncestor(owner, GA_ROOT), AttachingProcedure, reinterpret_cast<LPARAM>(this)) == IDOK;
}

bool CDialog::CreateModeless(HWND parent) {
    modal_ = false;
    return CreateDialogParamA(LangModuleOf(RT_DIALOG, template_id_), MAKEINTRESOURCEA(template_id_), parent,
                              AttachingProcedure, reinterpret_cast<LPARAM>(this));
}

void CDialog::Close(bool ok) {
    if (modal_)
        EndDialog(window_, ok ? IDOK : IDCANCEL);
    else
        ShowWindow(window_, SW_HIDE);
}

void CDialog::Accept() {
    // Enter sends the command even while the button is disabled.
    const control_t button = Item(IDOK);
    if ((!button || button.IsEnabled()) && OnOk())
        Close(true);
}

void CDialog::OnChange(ids_t ids, const handler_t& handler) {
    for (const int id : ids) {
        const control_t control = Item(id);
        if (control.HasClass(WC_EDITA)) {
            OnCommand(id, EN_CHANGE, handler);
        } else if (control.HasClass(WC_COMBOBOXA)) {
            OnCommand(id, CBN_SELCHANGE, handler);
            OnCommand(id, CBN_EDITCHANGE, handler);
        } else if (control.HasClass(WC_LISTBOXA)) {
            OnCommand(id, LBN_SELCHANGE, handler);
        } else if (control.HasClass(WC_LISTVIEWA)) {
            OnNotify(id, LVN_ITEMCHANGED, handler);
        } else {
            OnClick(id, handler);
        }
    }
}

void CDialog::OnCommand(int id, UINT code, handler_t handler) {
    bindings_.push_back({WM_COMMAND, id, code, [handler = std::move(handler)](LPARAM) { handler(); }});
}

void CDialog::OnNotify(int id, UINT code, handler_t handler) {
    bindings_.push_back({WM_NOTIFY, id, code, [handler = std::move(handler)](LPARAM) { handler(); }});
}

void CDialog::OnOpenItem(int id, const handler_t& handler) {
    SetWindowSubclass(Item(id), TakeEnterKey, 0, 0);
    OnNotify(id, NM_DBLCLK, handler);
    OnNotify(id, NM_RETURN, handler);
}

void CDialog::OnDoubleClickLine(int id, std::function<void(std::string_view line, size_t offset)> handler) {
    SetWindowSubclass(Item(id), ReportDoubleClick, 0, 0);
    OnNotify<NMCLICK>(id, NM_DBLCLK, [edit = Item(id), handler = std::move(handler)](const NMCLICK& click) {
        const std::string text = edit.Text();
        std::string_view rest = text;
        for (size_t above = click.dwItemSpec; above > 0; --above)
            NextLine(rest);
        const size_t offset = text.size() - rest.size();
        handler(NextLine(rest), offset);
    });
}

void CDialog::SortOnColumnClick(int id, list_sort_t& order, std::vector<int> numeric_columns) {
    OnNotify<NMLISTVIEW>(id, LVN_COLUMNCLICK, [list = List(id), &order, numeric_columns](const NMLISTVIEW& click) {
        order.Click(click.iSubItem);
        list.Sort(order, std::ranges::count(numeric_columns, order.column) > 0);
        list.EnsureSelectedVisible();
    });
}

void CDialog::EnableItems(ids_t ids, bool enabled) const {
    for (const int id : ids)
        Item(id).Enable(enabled);
}

void CDialog::ShowItems(ids_t ids, bool shown) const {
    for (const int id : ids)
        Item(id).Show(shown);
}

void CDialog::CheckRadio(ids_t ids, int position) const {
    for (const int id : ids)
        Item(id).SetChecked(position-- == 0);
}

int CDialog::CheckedRadio(ids_t ids) const {
    const auto checked = std::ranges::find_if(ids, [this](int id) { return Item(id).IsChecked(); });
    return checked == ids.end() ? kNoItem : static_cast<int>(checked - ids.begin());
}

void CDialog::ShowPoint(int latitude_id, int longitude_id, point_t point) const {
    Item(latitude_id).SetText(FormatLatitude(point.y));
    Item(longitude_id).SetText(FormatLongitude(point.x));
}

std::optional<point_t> CDialog::ReadPoint(int latitude_id, int longitude_id) const {
    const std::optional<float> latitude = Item(latitude_id).Coordinate();
    const std::optional<float> longitude = Item(longitude_id).Coordinate();
    // Refused like a number that does not parse, so that a latitude of 95 never reaches the map.
    if (!latitude || !longitude || !IsOnEarth({*longitude, *latitude}))
        return std::nullopt;
    return point_t{*longitude, *latitude};
}

void CDialog::Attach(HWND window) {
    window_ = window;
    bindings_.clear();
    SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
}

void CDialog::Detach() {
    SetWindowLongPtrA(window_, DWLP_USER, 0);
    window_ = nullptr;
}

INT_PTR CALLBACK CDialog::AttachingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG)
        reinterpret_cast<CDialog*>(lparam)->Attach(window);
    return Procedure(window, message, wparam, lparam);
}

INT_PTR CALLBACK CDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    const std::optional<LRESULT> result = GuardCallback([&] {
        const std::optional<LRESULT> own = dialog->OnMessage(message, wparam, lparam);
        return own ? own : dialog->Dispatch(message, wparam, lparam);
    });
    if (message == WM_NCDESTROY)
        dialog->Detach();
    return result ? SetDlgMsgResult(window, message, *result) : FALSE;
}

std::optional<LRESULT> CDialog::Dispatch(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        const HWND focus = GetFocus();
        if (modal_)
            CenterOverParent(window_);
        OnInit();
        return GetFocus() == focus;
    }
    if (message == WM_COMMAND && RunCommand(LOWORD(wparam), HIWORD(wparam)))
        return 0;
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
        if (RunBindings(WM_NOTIFY, static_cast<int>(header.idFrom), header.code, lparam))
            return 0;
    }
    return std::nullopt;
}

bool CDialog::RunBindings(UINT message, int id, UINT code, LPARAM lparam) {
    bool found = false;
    for (const binding_t& binding : bindings_) {
        if (binding.message == message && binding.id == id && binding.code == code) {
            binding.handler(lparam);
            found = true;
        }
    }
    return found;
}

bool CDialog::RunCommand(int id, UINT code) {
    if (RunBindings(WM_COMMAND, id, code, 0))
        return true;
    if (id == IDOK)
        Accept();
    else if (id == IDCANCEL)
        OnCancel();
    return id == IDOK || id == IDCANCEL;
}

void CenterOverParent(HWND window) {
    const HWND parent = GetParent(window);
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoA(MonitorFromWindow(parent ? parent : window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcWork;
    RECT around = screen;
    if (IsWindowVisible(parent) && !IsIconic(parent))
        GetWindowRect(parent, &around);
    RECT own;
    GetWindowRect(window, &own);

    const auto place = [](LONG size, LONG centre, LONG low, LONG high) {
        return std::max(low, std::min(centre - size / 2, high - size));
    };
    const LONG x = place(own.right - own.left, (around.left + around.right) / 2, screen.left, screen.right);
    const LONG y = place(own.bottom - own.top, (around.top + around.bottom) / 2, screen.top, screen.bottom);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}
