// The commands of the Tools menu.
#include "core/options.h"
#include "editing/generalize.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/mapops/verify_map.h"
#include "editing/mapops/win/map_operation_dialogs.h"
#include "resources/command_ids.h"
#include "shell/app.h"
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
        ToolCommand(IDM_TOOL_TRIM, TrimTool),
        {IDM_SNAP_DELETE_MARKERS, kAllowed, [] { ToolOnCommand(IDM_SNAP_DELETE_MARKERS); }},
        {IDM_SNAP_STICK, kAllowed, ToggleStick},
        {IDM_MAP_GENERALIZE, kRefused, GeneralizeAllObjects, IfLevels},
        {IDM_MAP_JOIN_LEVELS, kRefused, JoinRgnLevels, IfMap},
        {IDM_MAP_SPLIT_LEVELS, kRefused, SplitRgnLevels, IfMap},
        {IDM_MAP_REMOVE_DUPLICATES, kRefused, RemoveDuplicateObjects, IfMap},
        {IDM_MAP_CONVERT_LABELS, kRefused, [] { ConvertLabels(g_MainWindow); }, IfMap},
        {IDM_MAP_REMOVE_HOLES, kRefused, RemoveHoles, IfMap},
        {IDM_MAP_SLICE, kRefused, [] { SliceMapWithDialog(g_MainWindow); }, IfMap},
        {IDM_MAP_VERIFY, kRefused, VerifyMap, IfMap},
        {IDM_ROUTING_NODES_AT_VERTICES, kRefused, DoNothing, IfMap},
        {IDM_ROUTING_NODES_REMOVE, kRefused, RemoveRGNodes},
        {IDM_OPTIONS, kAllowed, [] { ShowOptionsSheet(); }},
    };
    return commands;
}
