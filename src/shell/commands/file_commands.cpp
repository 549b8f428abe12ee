// The commands of the File menu.
#include "core/host.h"
#include "core/log.h"
#include "core/message_boxes.h"
#include "editing/document/save_document.h"
#include "editing/sheets/sheets.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/document_commands.h"
#include "shell/file_dialogs.h"
#include "shell/recent_files.h"

namespace {

bool IfSavableInPlace(const ui_state_t& state) {
    return !state.busy && CanSaveInPlace();
}

bool IfLogHasLines(const ui_state_t& state) {
    // In this order: the log is the load thread's while that runs.
    return !state.busy && !IsLogEmpty();
}

bool IfRecentFileAvailable(const ui_state_t& state) {
    return !state.busy && IsRecentFileAvailable(state.index);
}

}  // namespace

std::span<const command_t> FileCommands() {
    static const command_t commands[] = {
        {IDM_FILE_OPEN, kRefused, [] { OpenMapFilesDialog(true); }, IfIdle},
        {IDM_FILE_ADD, kRefused, [] { OpenMapFilesDialog(false); }, IfIdle},
        {IDM_FILE_CLOSE, kRefused, CloseMap, IfContent},
        {IDM_FILE_SAVE, kRefused, SaveCurrentMap, IfSavableInPlace},
        {IDM_FILE_SAVE_AS, kRefused, SaveMapAs, IfContent},
        {{IDM_IMPORT_FIRST, IDM_IMPORT_LAST}, kAllowed, ImportFilesDialog},
        {{IDM_EXPORT_FIRST, IDM_EXPORT_LAST}, kAllowed, ExportMap},
        {IDM_FILE_PAGE_SETUP, kRefused, ShowNotImplemented},
        {IDM_FILE_PRINT, kRefused, ShowNotImplemented},
        {IDM_FILE_MAP_PROPERTIES, kRefused, ShowMapPropertiesSheet, IfMap},
        {IDM_FILE_LOG, kRefused, [] { ShowLogDialog(); }, IfLogHasLines},
        {IDM_FILE_EXIT, kAllowed, [] { SendMessageA(g_MainWindow, WM_CLOSE, 0, 0); }},
        {{IDM_RECENT_FIRST, IDM_RECENT_LAST}, kRefused, OpenRecentFile, IfRecentFileAvailable},
    };
    return commands;
}
