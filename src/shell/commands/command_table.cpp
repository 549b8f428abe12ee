#include "shell/commands/command_table.h"

#include "core/document.h"
#include "core/out_of_memory.h"
#include "editing/history_walk.h"
#include "editing/undo.h"
#include "shell/tools/tools.h"

ui_state_t ReadUiState() {
    const std::lock_guard lock(g_MapLock);
    return {
        .busy = g_Busy,
        .has_map = !g_Map.bbox.IsEmpty(),
        .has_content = !g_Map.IsEmpty(),
        .has_selection = !g_Selection.empty(),
        .level_count = static_cast<int>(g_Map.levels.size()),
    };
}

bool Always(const ui_state_t&) {
    return true;
}

bool IfIdle(const ui_state_t& state) {
    return !state.busy;
}

bool IfMap(const ui_state_t& state) {
    return state.has_map && !state.busy;
}

bool IfContent(const ui_state_t& state) {
    return state.has_content && !state.busy;
}

bool IfSelection(const ui_state_t& state) {
    return state.has_selection && !state.busy;
}

const command_t* FindCommand(int id) {
    for (const auto table : {FileCommands(), EditCommands(), ViewCommands(), ToolsCommands(), HelpCommands()}) {
        for (const command_t& row : table) {
            if (row.ids.first <= id && id <= row.ids.last)
                return &row;
        }
    }
    return nullptr;
}

void RunCommand(int id) {
    if (!g_Busy && ToolOnCommand(id))
        return;
    const command_t* row = FindCommand(id);
    if (!row || (row->when_busy == kRefused && g_Busy))
        return;
    // What a command does after its work, such as drawing it, may run out too: the work is done all the same.
    const uint64_t history = HistoryChanges();
    try {
        row->run(id - row->ids.first);
    } catch (const COutOfMemory&) {
        if (HistoryChanges() == history)
            throw;
        ShowDoneCommand();
    }
}
