// The commands of the Edit menu, of the context menus as far as no tool takes them, and of Esc, Enter and Backspace.
#include "core/document.h"
#include "core/host.h"
#include "editing/history_walk.h"
#include "editing/selection_actions.h"
#include "editing/sheets/image_sheet.h"
#include "editing/sheets/sheets.h"
#include "editing/undo.h"
#include "editing/win/clipboard.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/document_commands.h"
#include "shell/menus.h"
#include "shell/tools/tools.h"
#include "shell/view/selection.h"
#include "shell/view/win/filter_dialogs.h"

namespace {

constexpr int kMaxHistoryItems = 22;

// These go as far as the item of the drop-down with this index.
void Undo(int index) {
    UndoSteps(index + 1);
}

void Redo(int index) {
    RedoSteps(index + 1);
}

template <const action_list_t& list>
bool IfHistoryHolds(const ui_state_t& state) {
    return !state.busy && !list.empty();
}

template <const action_list_t& list, int verb>
std::string HistoryItemText(const ui_state_t& state) {
    const std::string text = GetResString(verb);
    return IfHistoryHolds<list>(state) ? text + ' ' + ShortenForMenu(list.back()->GetName()) : text;
}

template <const action_list_t& list, int first_command>
void ListHistory(HMENU popup) {
    for (int i = 0; i < kMaxHistoryItems && i < std::ssize(list); ++i)
        AppendMenuA(popup, MF_STRING, first_command + i, EscapeForMenu(list.rbegin()[i]->GetName()).c_str());
}

template <const action_list_t& list, int verb, int first_command>
command_t HistoryCommand(int id, void (*walk)(int)) {
    return {.ids = id,
            .when_busy = kRefused,
            .run = walk,
            .enabled = IfHistoryHolds<list>,
            .text = HistoryItemText<list, verb>,
            .fill_drop_down = ListHistory<list, first_command>};
}

void Delete() {
    if (g_Selection.empty())
        return;
    DeleteSelection();
    RedrawMap();
    UpdateCommandUI();
}

void Cut() {
    if (CopySelectionToClipboard())
        Delete();
}

void Copy() {
    CopySelectionToClipboard();
    UpdateCommandUI();
}

void Paste() {
    PasteFromClipboard();
    RedrawChangedLevels();
    UpdateCommandUI();
}

bool IfPastable(const ui_state_t& state) {
    return !state.busy && !ClipboardLacksMapFragment();
}

template <auto ShowSheet>
void ShowProperties() {
    if (g_Selection.size() == 1)
        ShowSheet(g_Selection.front());
}

void Cancel() {
    if (g_Busy)
        CancelLoading();
    else
        ClearSelection();
    ToolOnActionCancel();
}

}  // namespace

std::span<const command_t> EditCommands() {
    static const command_t commands[] = {
        HistoryCommand<g_UndoList, IDS_UNDO, IDM_UNDO_FIRST>(IDM_EDIT_UNDO, Undo),
        HistoryCommand<g_RedoList, IDS_REDO, IDM_REDO_FIRST>(IDM_EDIT_REDO, Redo),
        {{IDM_UNDO_FIRST, IDM_UNDO_LAST}, kRefused, Undo},
        {{IDM_REDO_FIRST, IDM_REDO_LAST}, kRefused, Redo},
        {IDM_EDIT_CUT, kRefused, Cut, IfSelection},
        {IDM_EDIT_COPY, kRefused, Copy, IfSelection},
        {IDM_EDIT_PASTE, kRefused, Paste, IfPastable},
        {IDM_EDIT_DELETE, kRefused, Delete, IfSelection},
        {IDM_SELECT_ALL_OBJECTS, kRefused, [] { SelectAllOfKind(true, false, false); }, IfMap},
        {IDM_SELECT_ALL_TRACKS, kRefused, [] { SelectAllOfKind(false, true, false); }, IfMap},
        {IDM_SELECT_ALL_WAYPOINTS, kRefused, [] { SelectAllOfKind(false, false, true); }, IfMap},
        {IDM_SELECT_BY_TYPE, kRefused, [] { SelectByType(g_MainWindow); }, IfMap},
        {IDM_SELECT_BY_LABEL, kRefused, [] { SelectByLabel(g_MainWindow); }, IfMap},
        {IDM_SELECT_NONE, kRefused, ClearSelection, IfSelection},
        {IDM_IMAGE_PROPERTIES, kRefused, ShowProperties<ShowImagePropertiesSheet>},
        {IDM_HEIGHT_MAP_PROPERTIES, kRefused, ShowProperties<ShowHeightMapPropertiesSheet>},
        {IDM_OBJECT_PROPERTIES, kRefused, ShowProperties<ShowSelectionProperties>},
        {IDM_ACTION_CANCEL, kAllowed, Cancel},
        {IDM_ACTION_ENTER, kAllowed, ToolOnActionEnter},
        {IDM_ACTION_BACK, kAllowed, ToolOnActionBack},
    };
    return commands;
}
