#include "shell/dialogs/common_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include "core/host.h"
#include "core/paths.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
#include "platform/win/handle.h"
#include "shell/app.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/file_dialog.h"

namespace {

constexpr int kCustomColorCount = 16;

using shell_item_t = unique_handle_t<LPITEMIDLIST, CoTaskMemFree>;

UINT BoxStyle(box_kind_t kind) {
    switch (kind) {
        case box_kind_t::kError: return MB_ICONERROR;
        case box_kind_t::kWarning: return MB_ICONWARNING;
        case box_kind_t::kInfo: return MB_ICONINFORMATION;
        case box_kind_t::kYesNo: return MB_ICONQUESTION | MB_YESNO;
    }
    return MB_OK;
}

// The dialog that this thread is running, else the main window. A box over the main window would leave an open dialog
// usable, and enable the main window under it when it closes.
HWND CurrentOwner() {
    if (IsWindowEnabled(g_MainWindow))
        return g_MainWindow;
    // No window is active while the user works in another program.
    const HWND active = GetActiveWindow();
    return active ? active : GetLastActivePopup(g_MainWindow);
}

int CALLBACK BrowseFolderCallback(HWND window, UINT message, LPARAM, LPARAM start_folder) {
    if (message == BFFM_INITIALIZED) {
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start_folder);
        CenterOverParent(window);
    }
    return 0;
}

std::optional<std::string> AskFileName(decltype(&GetOpenFileNameA) show, DWORD flags, const char* default_extension,
                                       std::string_view filter, std::string path) {
    path.resize(MAX_PATH);
    const std::string terminated_filter = std::string(filter) + '\0';

    OPENFILENAMEA request{sizeof request};
    request.hwndOwner = CurrentOwner();
    request.lpstrFilter = terminated_filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = MAX_PATH;
    request.lpstrDefExt = default_extension;
    request.Flags = flags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    if (!RunFileDialog(show, request))
        return std::nullopt;
    return path.c_str();
}

}  // namespace

bool ShowMessageBox(box_kind_t kind, const std::string& text) {
    return MessageBoxA(CurrentOwner(), text.c_str(), kProductTitle, BoxStyle(kind)) == IDYES;
}

std::optional<std::string> ShowSaveFileDialog(const char* default_extension, std::string_view filter,
                                              std::string path) {
    // A path that was cut short would name another file, and one kept under its old extension the file it came from.
    if (!path.empty() && default_extension)
        path = WithExtensionWithinLimit(path, default_extension);
    else if (path.size() > kMaxPathLength)
        path.clear();
    return AskFileName(GetSaveFileNameA, OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN, default_extension, filter, path);
}

std::optional<std::string> ShowOpenFileDialog(const char* default_extension, std::string_view filter,
                                              std::string path) {
    return AskFileName(GetOpenFileNameA, OFN_FILEMUSTEXIST, default_extension, filter, std::move(path));
}

std::optional<color_t> ShowChooseColorDialog(HWND owner, color_t color) {
    COLORREF custom_colors[kCustomColorCount] = {};
    CHOOSECOLORA request{sizeof request};
    request.hwndOwner = owner;
    request.rgbResult = color;
    request.lpCustColors = custom_colors;
    request.Flags = CC_FULLOPEN | CC_RGBINIT | CC_ANYCOLOR;
    if (!ChooseColorA(&request))
        return std::nullopt;
    return request.rgbResult;
}

std::optional<std::string> ShowBrowseFolderDialog(HWND owner, const char* title, const std::string& start_folder) {
    shell_item_t drives;
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, drives.Receive());
    // The wide dialog, since the narrow one names a folder with similar letters for those that the code page lacks:
    // the name of another folder.
    const std::u16string wide_title = ToUtf16(title);
    const std::u16string wide_start = ToUtf16(start_folder);
    BROWSEINFOW request{.hwndOwner = owner,
                        .pidlRoot = drives,
                        .lpszTitle = reinterpret_cast<const wchar_t*>(wide_title.c_str()),
                        .ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_UAHINT,
                        .lpfn = BrowseFolderCallback,
                        .lParam = reinterpret_cast<LPARAM>(wide_start.c_str())};
    const shell_item_t chosen(SHBrowseForFolderW(&request));
    wchar_t path[MAX_PATH];
    if (!chosen || !SHGetPathFromIDListW(chosen, path))
        return std::nullopt;
    return UsableFileName(reinterpret_cast<const char16_t*>(path));
}
