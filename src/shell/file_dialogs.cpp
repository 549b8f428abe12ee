#include "shell/file_dialogs.h"

#include <commdlg.h>

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/paths.h"
#include "editing/document/save_document.h"
#include "formats/map/file_choices.h"
#include "platform/code_pages.h"
#include "shell/app.h"
#include "shell/dialogs/controls.h"
#include "shell/dialogs/file_dialog.h"
#include "shell/document_commands.h"
#include "shell/view/win/map_view.h"

namespace {

// Room for a folder and a hundred long names.
constexpr size_t kMultiSelectionSize = 26101;
// More than the longest path that the dialog lets through, so that the chosen one always fits.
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
        .Flags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING,
    };
    if (!RunFileDialog(GetOpenFileNameA, dialog))
        return {};
    filter_index = dialog.nFilterIndex;
    return SplitMultiSelection(buffer.c_str());
}

// Null for an index beyond the list.
const file_type_t* FormatAt(const std::vector<const file_type_t*>& formats, size_t index) {
    return index < formats.size() ? formats[index] : nullptr;
}

// The name is changed as the system holds it: one with letters that the code page lacks must keep them.
void SetDialogExtension(HWND dialog, const std::string& extension) {
    CommDlg_OpenSave_SetDefExt(dialog, extension.c_str());
    const control_t box(FileNameBox(dialog));
    const std::u16string typed = box.SystemText();
    const std::u16string name = typed.substr(typed.find_last_of(u"\\/:") + 1);
    if (!name.empty())
        box.SetSystemText(WithExtension(name, ToUtf16(extension)));
}

// What the dialog's hook does when another type is chosen: the typed name's extension follows it.
void SaveAsDialogHook(HWND dialog, size_t type, const std::vector<std::string>& extensions) {
    if (type < extensions.size())
        SetDialogExtension(dialog, extensions[type]);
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
        .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_HIDEREADONLY | OFN_ENABLESIZING,
        .lpstrDefExt = extensions.at(type).c_str(),
    };
    const auto follow_type = [this](HWND shown, size_t chosen_type) {
        SaveAsDialogHook(shown, chosen_type, extensions);
    };
    if (!RunFileDialog(GetSaveFileNameA, dialog, follow_type) || dialog.nFilterIndex - 1 >= extensions.size())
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
