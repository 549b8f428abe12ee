#include "shell/file_dialogs.h"

#include <commdlg.h>
#include <dlgs.h>

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/paths.h"
#include "editing/document/save_document.h"
#include "formats/map/file_choices.h"
#include "shell/app.h"
#include "shell/document_commands.h"
#include "shell/view/win/map_view.h"

namespace {

// Room for a folder and a hundred long names.
constexpr size_t kMultiSelectionSize = 26101;
// Room for a name longer than a file can have. The dialog ends as if cancelled when the name does not fit; this way
// the name comes back, and creating the file refuses it aloud.
constexpr size_t kChosenPathSize = 32768;

DWORD g_OpenFilterIndex = 1;

// Nothing when the user cancels.
std::vector<std::string> AskFilesToOpen(HWND owner, const char* title, const std::string& filter, DWORD& filter_index) {
    std::string buffer(kMultiSelectionSize, '\0');
    OPENFILENAMEA dialog{
        .lStructSize = sizeof dialog,
        .hwndOwner = owner,
        .lpstrFilter = filter.c_str(),
        .nFilterIndex = filter_index,
        .lpstrFile = buffer.data(),
        .nMaxFile = static_cast<DWORD>(buffer.size()),
        .lpstrTitle = title,
        .Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_ENABLESIZING,
    };
    if (!GetOpenFileNameA(&dialog))
        return {};
    filter_index = dialog.nFilterIndex;
    return SplitMultiSelection(buffer.c_str());
}

// Null for an index beyond the list.
const file_type_t* FormatAt(const std::vector<const file_type_t*>& formats, size_t index) {
    return index < formats.size() ? formats[index] : nullptr;
}

void SetDialogExtension(HWND dialog, const std::string& extension) {
    CommDlg_OpenSave_SetDefExt(dialog, extension.c_str());
    char path[MAX_PATH] = "";
    CommDlg_OpenSave_GetFilePath(dialog, path, sizeof path);
    if (PathFileName(path).empty())
        return;
    const std::string name = WithExtension(PathFileName(path), extension);
    const int name_box = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
    CommDlg_OpenSave_SetControlText(dialog, name_box, name.c_str());
}

// Keeps the extension of the typed name in step with the chosen type.
UINT_PTR CALLBACK SaveAsDialogHook(HWND hook, UINT message, WPARAM, LPARAM lparam) noexcept {
    const auto* notification = reinterpret_cast<const OFNOTIFYA*>(lparam);
    if (message != WM_NOTIFY || notification->hdr.code != CDN_TYPECHANGE)
        return 0;
    const auto& dialog = *reinterpret_cast<const save_dialog_t*>(notification->lpOFN->lCustData);
    if (const size_t type = notification->lpOFN->nFilterIndex - 1; type < dialog.extensions.size())
        SetDialogExtension(GetParent(hook), dialog.extensions[type]);
    return 0;
}

save_as_choices_t DocumentSaveAsChoices() {
    const std::lock_guard lock(g_MapLock);
    return SaveAsChoices(g_Map, g_DocumentPath, g_DocumentFormat);
}

void AppendExportMenuGroup(HMENU menu, bool wtr) {
    for (const export_menu_item_t& item : ExportMenuGroup(wtr)) {
        if (item.separator_before)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, item.command, item.text);
    }
}

}  // namespace

bool save_dialog_t::Run(HWND owner) {
    std::string chosen(kChosenPathSize, '\0');
    path.copy(chosen.data(), MAX_PATH);
    OPENFILENAMEA dialog{
        .lStructSize = sizeof dialog,
        .hwndOwner = owner,
        .lpstrFilter = filter.c_str(),
        .nFilterIndex = static_cast<DWORD>(type + 1),
        .lpstrFile = chosen.data(),
        .nMaxFile = static_cast<DWORD>(chosen.size()),
        .Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_HIDEREADONLY |
                 OFN_ENABLEHOOK | OFN_ENABLESIZING,
        .lpstrDefExt = extensions.at(type).c_str(),
        .lCustData = reinterpret_cast<LPARAM>(this),
        .lpfnHook = SaveAsDialogHook,
    };
    if (!GetSaveFileNameA(&dialog) || dialog.nFilterIndex - 1 >= extensions.size())
        return false;
    type = dialog.nFilterIndex - 1;
    path = chosen.c_str();
    return true;
}

bool OpenMapFilesDialog(bool replace) {
    const auto paths = AskFilesToOpen(g_MapView, replace ? nullptr : "Add", OpenDialogFilter(), g_OpenFilterIndex);
    return !paths.empty() && OpenMapFiles(paths, replace);
}

bool SaveMapAsDialog() {
    const save_as_choices_t choices = DocumentSaveAsChoices();
    if (choices.formats.empty()) {
        ShowErrorBox("The data can't be saved.");
        return false;
    }
    save_dialog_t dialog{
        .filter = choices.filter, .type = static_cast<size_t>(choices.filter_index - 1), .path = choices.path};
    for (const file_type_t* format : choices.formats)
        dialog.extensions.emplace_back(format->Extensions().front());
    return dialog.Run(g_MainWindow) && SaveMap(*choices.formats[dialog.type], dialog.path);
}

void AppendImportMenuItems(HMENU menu) {
    int command = kFirstImportCommand;
    for (const file_type_t* format : ImportFormats())
        AppendMenuA(menu, MF_STRING, command++, format->display_text);
}

void BuildExportMenu(HMENU menu) {
    const HMENU gps_data = CreatePopupMenu();
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(gps_data), kWtrExportMenuTitle);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendExportMenuGroup(menu, false);
    AppendExportMenuGroup(gps_data, true);
}

void ImportFilesDialog(int index) {
    const file_type_t* format = FormatAt(ImportFormats(), index);
    if (!format)
        return;
    DWORD filter_index = 1;
    if (const auto paths = AskFilesToOpen(g_MainWindow, "Import", format->Filter(), filter_index); !paths.empty())
        OpenMapFiles(paths, false);
}

void ExportMap(int index) {
    if (const file_type_t* format = FormatAt(ExportFormats(), index))
        ExportDocument(*format);
}
