// The commands of the Tools menu.
#include "core/host.h"
#include "core/options.h"
#include "devices/garmin/win/garmin_panel.h"
#include "devices/gps/win/live_position.h"
#include "editing/address/win/address_sheet.h"
#include "editing/generalize.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/mapops/verify_map.h"
#include "editing/mapops/win/map_operation_dialogs.h"
#include "raster/contours/win/contours_wizard.h"
#include "raster/heights/height_map.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/options_sheet.h"
#include "shell/tools/create_tool.h"
#include "shell/tools/tools.h"
#include "shell/tools/transform_tool.h"
#include "shell/view/snap_options.h"
#include "shell/view/win/snap_options_window.h"

namespace {

command_t ToolCommand(int id, Tool tool) {
    return {id, kAllowed, [tool] { SetCurrentTool(tool); }, IfIdle, [tool] { return GetCurrentToolId() == tool; }};
}

// A tool with several modes. Their commands, and their names in the string table, follow each other.
struct tool_modes_t {
    Tool tool;
    int count;
    int first_command;
    int first_name;
    int (*get)();
    void (*set)(int mode);
};

constexpr tool_modes_t kCreateModes = {
    .tool = CreateTool,
    .count = kKindCount,
    .first_command = IDM_CREATE_POINT,
    .first_name = IDS_CREATE_POINT,
    .get = []() -> int { return g_CreateTool.GetCreateMode(); },
    .set = [](int mode) { g_CreateTool.SetCreateMode(mode < kKindCount ? kAllKinds[mode] : kPoint); },
};

constexpr tool_modes_t kTransformModes = {
    .tool = TransformTool,
    .count = kTransformModeCount,
    .first_command = IDM_TRANSFORM_SHIFT,
    .first_name = IDS_TRANSFORM_SHIFT,
    .get = []() -> int { return g_TransformTool.GetTransformMode(); },
    .set = [](int mode) { g_TransformTool.SetTransformMode(transform_mode_t{std::min<int>(mode, tmQuadratic)}); },
};

template <const tool_modes_t& modes>
void ChooseMode(int mode) {
    modes.set(mode);
    SetCurrentTool(modes.tool);
}

template <const tool_modes_t& modes>
void ChooseToolOrNextMode() {
    if (g_OptionSwitchModeStates && GetCurrentToolId() == modes.tool)
        modes.set((modes.get() + 1) % modes.count);
    SetCurrentTool(modes.tool);
}

template <const tool_modes_t& modes>
void ListModes(HMENU popup) {
    for (int mode = 0; mode < modes.count; ++mode)
        AppendMenuA(popup, MF_STRING, modes.first_command + mode, GetResString(modes.first_name + mode));
    CheckMenuRadioItem(popup, 0, modes.count - 1, modes.get(), MF_BYPOSITION);
}

template <const tool_modes_t& modes>
command_t ToolWithModesCommand(int id) {
    command_t command = ToolCommand(id, modes.tool);
    command.run = ChooseToolOrNextMode<modes>;
    command.fill_drop_down = ListModes<modes>;
    return command;
}

command_t SnapCommand(int id, snap_option_t option) {
    const auto toggle = [option] {
        ToggleSnapOption(option);
        UpdateSnapToolbar();
    };
    return {id, kAllowed, toggle, Always, [option] { return (g_SnapOptions & option) != 0; }};
}

void ToggleStick() {
    g_OptionStick = !g_OptionStick;
    SaveStartupOptions();
}

bool IfLevels(const ui_state_t& state) {
    return IfMap(state) && state.level_count > 0;
}

void ToggleGarminPanel() {
    IsGarminPanelVisible() ? HideGarminPanel() : ShowGarminPanel();
    UpdateCommandUI();
    RedrawMap();
}

void DoNothing() {}

}  // namespace

std::span<const command_t> ToolsCommands() {
    static const command_t commands[] = {
        ToolCommand(IDM_TOOL_DRAG, DragTool),
        ToolCommand(IDM_TOOL_ZOOM, ZoomTool),
        ToolCommand(IDM_TOOL_SELECT, SelectTool),
        ToolCommand(IDM_TOOL_NODES, EditNodesTool),
        ToolWithModesCommand<kCreateModes>(IDM_TOOL_CREATE),
        {{IDM_CREATE_POINT, IDM_CREATE_MODE_LAST}, kAllowed, ChooseMode<kCreateModes>},
        ToolCommand(IDM_TOOL_TRIM, TrimTool),
        ToolWithModesCommand<kTransformModes>(IDM_TOOL_TRANSFORM),
        {{IDM_TRANSFORM_SHIFT, IDM_TRANSFORM_MODE_LAST}, kAllowed, ChooseMode<kTransformModes>},
        SnapCommand(IDM_SNAP_END, soEnd),
        SnapCommand(IDM_SNAP_MIDDLE, soMid),
        SnapCommand(IDM_SNAP_INTERSECTION, soInt),
        SnapCommand(IDM_SNAP_NORMAL, soNrm),
        SnapCommand(IDM_SNAP_NEAREST, soNear),
        SnapCommand(IDM_SNAP_GUIDE_HORIZONTAL, soGuideLineHorz),
        SnapCommand(IDM_SNAP_GUIDE_VERTICAL, soGuideLineVert),
        SnapCommand(IDM_SNAP_GUIDE_EXTENSION, soGuideLineExt),
        SnapCommand(IDM_SNAP_GUIDE_NORMAL, soGuideLineNorm),
        SnapCommand(IDM_SNAP_AUTO_MARKING, soAutoMarking),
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
        {IDM_ROUTING_NODES_REMOVE, kRefused, RemoveRGNodes, IfMap},
        {IDM_ADDRESS_ITEMS, kRefused, ShowAddressItemsSheet, IfMap},
        {IDM_HEIGHT_MAP_CONTOURS, kRefused, GenerateContoursFromSelection},
        {IDM_HEIGHT_MAP_UPDATE_RANGE, kRefused, UpdateHeightRange},
        {IDM_GARMIN_PANEL, kAllowed, ToggleGarminPanel, [](auto&) { return !IsGpsRunning(); }, IsGarminPanelVisible},
        {IDM_OPTIONS, kAllowed, [] { ShowOptionsSheet(); }},
    };
    return commands;
}
