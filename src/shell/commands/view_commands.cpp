// The commands of the View menu.
#include "core/host.h"
#include "devices/garmin/win/garmin_panel.h"
#include "devices/gps/win/gps_panel.h"
#include "devices/gps/win/live_position.h"
#include "editing/gps/win/gps_dialogs.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/view/detail_levels.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/mini_map.h"
#include "shell/view/zoom.h"

namespace {

void ZoomToMap() {
    if (!IsMapExtentEmpty())
        ZoomToWholeMap();
}

void ZoomToPreset(int preset) {
    if (const std::optional<float> scale = GetScalePresetScale(preset))
        SetViewScale(*scale, true);
}

void ShowLevelChange() {
    RedrawMap();
    UpdateCommandUI();
    ShowViewScale(g_ViewScale);
}

void ChooseAutomaticLevel() {
    SetCurrentLevel(kAutomaticLevel);
    ShowLevelChange();
}

void ChooseLevel(int level) {
    if (SetCurrentLevel(level))
        ShowLevelChange();
}

// The last level of a map is always empty.
bool IfNotLastLevel(const ui_state_t& state) {
    return state.index != state.level_count - 1;
}

command_t FlagCommand(int id, bool& flag, void (*show_change)()) {
    const auto toggle = [&flag, show_change] {
        ToggleViewFlag(flag);
        UpdateCommandUI();
        show_change();
    };
    return {id, kAllowed, toggle, IfMap, [&flag] { return flag; }};
}

void ToggleGps() {
    if (IsGpsRunning()) {
        StopGps();
        HideGpsPanel();
    } else {
        StartGps();
        ShowGpsPanel();
    }
    UpdateCommandUI();
    RedrawMap();
}

void Refresh() {
    if (!g_Busy)
        RedrawMap();
    UpdateCommandUI();
}

void GoToPosition() {
    point_t position = GetVisibleMapRect().Center();
    if (!ShowVertexCoordsDialog(g_MainWindow, position))
        return;
    CenterViewOn(position);
    RedrawMap();
}

}  // namespace

std::span<const command_t> ViewCommands() {
    static const command_t commands[] = {
        {IDM_VIEW_ZOOM_IN, kRefused, [] { SetViewScale(g_ViewScale / kZoomStep, true); }, IfMap},
        {IDM_VIEW_ZOOM_OUT, kRefused, [] { SetViewScale(g_ViewScale * kZoomStep, true); }, IfMap},
        {IDM_VIEW_ZOOM_SELECTION, kAllowed, ZoomToSelection, [](auto& state) { return state.has_selection; }},
        {{IDM_SCALE_FIRST, IDM_SCALE_LAST}, kRefused, ZoomToPreset},
        {IDM_VIEW_WHOLE_MAP, kRefused, ZoomToMap, IfMap},
        {IDM_VIEW_LEVEL_AUTO, kRefused, ChooseAutomaticLevel},
        {{IDM_LEVEL_FIRST, IDM_LEVEL_LAST}, kAllowed, ChooseLevel, IfNotLastLevel},
        {IDM_VIEW_MINI_MAP, kAllowed, [] { ShowMiniMap(!IsMiniMapShown()); }, IfMap, IsMiniMapShown},
        FlagCommand(IDM_VIEW_RULER, g_ShowRuler, InvalidateMapView),
        FlagCommand(IDM_VIEW_GRID, g_ShowGrid, InvalidateMapView),
        FlagCommand(IDM_VIEW_LABELS, g_ShowLabels, RedrawMap),
        FlagCommand(IDM_VIEW_TRANSPARENT_POLYGONS, g_TransparentPolygons, RedrawMap),
        FlagCommand(IDM_VIEW_ATTACHMENTS, g_ShowAttachments, RedrawMap),
        FlagCommand(IDM_VIEW_ROAD_CLASSES, g_ShowRoadClasses, RedrawMap),
        FlagCommand(IDM_VIEW_ROUTING_NODES, g_ShowRGNodes, RedrawMap),
        {IDM_VIEW_GPS_PANEL, kAllowed, ToggleGps, [](auto&) { return !IsGarminPanelVisible(); }, IsGpsRunning},
        {IDM_VIEW_WTR_LIST, kAllowed, ShowWtrListDialog, IfMap},
        {IDM_VIEW_REFRESH, kAllowed, Refresh, IfMap},
        {IDM_VIEW_GO_TO, kAllowed, GoToPosition, IfMap},
    };
    return commands;
}
