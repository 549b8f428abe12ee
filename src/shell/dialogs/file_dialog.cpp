#include "shell/dialogs/file_dialog.h"

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/typed_file_names.h"
#include "platform/files.h"
#include "shell/dialogs/controls.h"
#include "shell/exception_guard.h"

namespace {

// A folder outside the file system, such as My Computer, is joined to a name by its parsing name: a class id.
constexpr size_t kShellFolderNameLength = 40;

struct guard_t {
    const OPENFILENAMEA& request;
    std::function<void(HWND dialog, size_t type)> on_type_change;
};

// Only its length and its last character count.
std::string FolderShown(HWND dialog) {
    std::string folder(MAX_PATH, '\0');
    const bool in_file_system = CommDlg_OpenSave_GetFolderPath(dialog, folder.data(), MAX_PATH) > 0 && folder[0];
    if (!in_file_system)
        GetCurrentDirectoryA(MAX_PATH, folder.data());
    folder.resize(std::strlen(folder.c_str()));
    if (!in_file_system && folder.size() < kShellFolderNameLength)
        folder.resize(kShellFolderNameLength, '?');
    return folder;
}

// False, after the message, when a typed name makes a path that the system cannot hold. A drive-relative name is
// made full first, in the box too, since the dialog would end the program on it.
bool TypedNamesFit(HWND dialog, const guard_t& guard) {
    const control_t box(FileNameBox(dialog));
    const std::string typed = box.Text();
    const std::string resolved = WithDriveRelativeNamesResolved(typed, FullPath);
    const OPENFILENAMEA& request = guard.request;
    // The dialog keeps the chosen type in the request.
    const std::string_view extension =
        AddedExtension(request.lpstrFilter, request.nFilterIndex - 1, request.lpstrDefExt);
    const size_t length = LongestTypedPath(FolderShown(dialog), resolved, extension);
    if (length > kMaxPathLength) {
        ReportPathTooLong(length);
        SetFocus(box);
        return false;
    }
    if (resolved != typed)
        box.SetText(resolved);
    return true;
}

// The dialog acts on the typed name when it is told IDOK: by its button, by Enter and by a double click on a file.
LRESULT CALLBACK CheckTypedNames(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                 DWORD_PTR guard) {
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(dialog, CheckTypedNames, id);
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK &&
        !GuardCallback([&] { return TypedNamesFit(dialog, *reinterpret_cast<const guard_t*>(guard)); }))
        return 0;
    return DefSubclassProc(dialog, message, wparam, lparam);
}

// An explorer-style hook is a child of the dialog.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lparam) noexcept {
    if (message == WM_INITDIALOG) {
        const auto& request = *reinterpret_cast<const OPENFILENAMEA*>(lparam);
        SetWindowSubclass(GetParent(hook), CheckTypedNames, 0, request.lCustData);
    } else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lparam)->code == CDN_TYPECHANGE) {
        const OPENFILENAMEA& request = *reinterpret_cast<const OFNOTIFYA*>(lparam)->lpOFN;
        if (const auto& guard = *reinterpret_cast<const guard_t*>(request.lCustData); guard.on_type_change)
            GuardCallback([&] { guard.on_type_change(GetParent(hook), request.nFilterIndex - 1); });
    }
    return 0;
}

}  // namespace

bool RunFileDialog(decltype(&GetOpenFileNameA) show, OPENFILENAMEA& request,
                   std::function<void(HWND dialog, size_t type)> on_type_change) {
    const guard_t guard{.request = request, .on_type_change = std::move(on_type_change)};
    request.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lCustData = reinterpret_cast<LPARAM>(&guard);
    request.lpfnHook = FileDialogHook;
    return show(&request);
}

HWND FileNameBox(HWND dialog) {
    const HWND combo = GetDlgItem(dialog, cmb13);
    return combo ? combo : GetDlgItem(dialog, edt1);
}
