#include "shell/dialogs/file_dialog.h"

#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/paths.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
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

// The folder as the system names it; empty outside the file system.
std::u16string SystemFolderShown(HWND dialog) {
    const int size = CommDlg_OpenSave_GetFolderIDList(dialog, nullptr, 0);
    std::vector<BYTE> folder(std::max(size, 0));
    wchar_t path[MAX_PATH] = L"";
    if (folder.empty() || CommDlg_OpenSave_GetFolderIDList(dialog, folder.data(), size) <= 0 ||
        !SHGetPathFromIDListW(reinterpret_cast<LPCITEMIDLIST>(folder.data()), path))
        return {};
    return reinterpret_cast<const char16_t*>(path);
}

// Typed into the name box, the name of a folder opens it, and chooses no file.
bool NamesFolder(std::u16string_view folder, std::u16string_view typed) {
    if (typed.empty() || typed.find(u'"') != typed.npos)
        return false;
    const bool rooted = typed.starts_with(u'\\') || typed.starts_with(u'/') || (typed.size() >= 2 && typed[1] == u':');
    std::u16string path(typed);
    if (!rooted && !folder.empty())
        path = std::u16string(folder).append(u"\\").append(typed);
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// False, after the message, when the names typed, or the folder of one that is relative, have letters that the
// system's code page lacks: the dialog would hand back similar letters, the name of another file.
bool TypedNamesHaveCodePage(HWND dialog, const std::u16string& typed) {
    const std::optional<std::string> names = UsableFileName(typed);
    if (!names)
        return false;
    const auto is_relative = [](std::string_view name) { return !IsAbsolutePath(name); };
    if (std::ranges::none_of(TypedFileNames(*names), is_relative))
        return true;
    const std::u16string folder = SystemFolderShown(dialog);
    if (FileNameFromSystem(folder))
        return true;
    ReportNamesOutsideCodePage({FromUtf16Marked(folder + u'\\' + typed)});
    return false;
}

// False, after the message, when a typed name cannot be used: it has letters that the system's code page lacks, a
// double quote, or makes a path that the system cannot hold. Blanks at the end of a name are dropped, and a
// drive-relative name is made full, in the box too, since the dialog would end the program on it.
bool TypedNamesFit(HWND dialog, const guard_t& guard) {
    const control_t box(FileNameBox(dialog));
    const std::u16string system_text = box.SystemText();
    // Such letters do no harm in the name of a folder that the dialog is to open: a file in it is refused.
    const bool opens_folder = NamesFolder(SystemFolderShown(dialog), system_text);
    if (!opens_folder && !TypedNamesHaveCodePage(dialog, system_text)) {
        SetFocus(box);
        return false;
    }
    const std::string typed = box.Text();
    if (HasStrayQuote(typed)) {
        ReportStrayQuote(typed);
        SetFocus(box);
        return false;
    }
    const std::string resolved =
        WithDriveRelativeNamesResolved(WithTypedFileNamesChanged(typed, WithoutTrailingBlanks), FullPath);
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
    // The narrow text of a folder's name with such letters would name another folder.
    if (resolved != typed && FileNameFromSystem(system_text))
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
