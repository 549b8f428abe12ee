// The commands of the Tools menu.
#include "core/options.h"
#include "editing/generalize.h"
#include "resources/command_ids.h"
#include "shell/commands/command_table.h"
#include "shell/options_sheet.h"
#include "shell/tools/tools.h"

namespace {

command_t ToolCommand(int id, Tool tool) {
    return {id, kAllowed, [tool] { SetCurrentTool(tool); }, IfIdle, [tool] { return GetCurrentToolId() == tool; }};
}

void ToggleStick() {
    g_OptionStick = !g_OptionStick;
    SaveStartupOptions();
}

bool IfLevels(const ui_state_t& state) {
    return IfMap(state) && state.level_count > 0;
}

void DoNothing() {}

}  // namespace

std::span<const command_t> ToolsCommands() {
    static const command_t commands[] = {
        ToolCommand(IDM_TOOL_DRAG, DragTool),
        ToolCommand(IDM_TOOL_ZOOM, ZoomTool),
        {IDM_SNAP_DELETE_MARKERS, kAllowed, [] { ToolOnCommand(IDM_SNAP_DELETE_MARKERS); }},
        {IDM_SNAP_STICK, kAllowed, ToggleStick},
        {IDM_MAP_GENERALIZE, kRefused, GeneralizeAllObjects, IfLevels},
        {IDM_ROUTING_NODES_AT_VERTICES, kRefused, DoNothing, IfMap},
        {IDM_OPTIONS, kAllowed, [] { ShowOptionsSheet(); }},
    };
    return commands;
}
