#include "core/shortcut_table.h"

#include <algorithm>

#include "core/data_files.h"
#include "core/log.h"
#include "core/text_scan.h"
#include "resources/command_ids.h"

namespace {

constexpr std::string_view kHeader = ".SHORTCUTS";
constexpr shortcut_mode_t kModes[] = {kCommonMode, kActionMode};
constexpr const char* kModeNames[] = {"Common", "Action"};

struct shortcut_action_t {
    std::string_view name;
    uint16_t command;
    std::optional<shortcut_mode_t> only_mode;

    bool BelongsTo(shortcut_mode_t mode) const { return only_mode.value_or(mode) == mode; }
};

// A file may abbreviate a name, and then means the first that fits: the order is part of the file format.
constexpr shortcut_action_t kActions[] = {
    {"ActionBack", IDM_ACTION_BACK, kActionMode},
    {"ActionCancel", IDM_ACTION_CANCEL, kActionMode},
    {"ActionEnter", IDM_ACTION_ENTER, kActionMode},
    {"EditCopy", IDM_EDIT_COPY},
    {"EditCut", IDM_EDIT_CUT},
    {"EditDelete", IDM_EDIT_DELETE},
    {"EditPaste", IDM_EDIT_PASTE},
    {"EditRedo", IDM_EDIT_REDO},
    {"EditUndo", IDM_EDIT_UNDO},
    {"FileAdd", IDM_FILE_ADD},
    {"FileClose", IDM_FILE_CLOSE},
    {"FileExit", IDM_FILE_EXIT},
    {"FileOpen", IDM_FILE_OPEN},
    {"FilePrint", IDM_FILE_PRINT},
    {"FileSave", IDM_FILE_SAVE},
    {"FileSaveAs", IDM_FILE_SAVE_AS},
    {"HelpAbout", IDM_HELP_ABOUT},
    {"HelpGoWeb", IDM_HELP_WEB_PAGE},
    {"SelectAll", IDM_SELECT_ALL_OBJECTS},
    {"SelectAllTracks", IDM_SELECT_ALL_TRACKS},
    {"SelectAllWpts", IDM_SELECT_ALL_WAYPOINTS},
    {"SelectNone", IDM_SELECT_NONE, kCommonMode},
    {"SelectByLabel", IDM_SELECT_BY_LABEL},
    {"SelectByType", IDM_SELECT_BY_TYPE},
    {"ShowAttachments", IDM_VIEW_ATTACHMENTS},
    {"ShowGrid", IDM_VIEW_GRID},
    {"ShowLabels", IDM_VIEW_LABELS},
    {"ShowMinimap", IDM_VIEW_MINI_MAP},
    {"ShowRoutingNodes", IDM_VIEW_ROUTING_NODES},
    {"ShowRoadClasses", IDM_VIEW_ROAD_CLASSES},
    {"ShowRuler", IDM_VIEW_RULER},
    {"ShowTransparentPoly", IDM_VIEW_TRANSPARENT_POLYGONS},
    {"ToolConvertLabels", IDM_MAP_CONVERT_LABELS},
    {"ToolCreateRgn", IDM_TOOL_CREATE},
    {"ToolCreatePoint", IDM_CREATE_POINT},
    {"ToolCreatePolyline", IDM_CREATE_POLYLINE},
    {"ToolCreatePolygon", IDM_CREATE_POLYGON},
    {"ToolDrag", IDM_TOOL_DRAG},
    {"ToolEditNodes", IDM_TOOL_NODES},
    {"ToolGeneralizePoly", IDM_MAP_GENERALIZE},
    {"ToolRemoveDuplicates", IDM_MAP_REMOVE_DUPLICATES},
    {"ToolRemoveHoles", IDM_MAP_REMOVE_HOLES},
    {"ToolSelect", IDM_TOOL_SELECT},
    {"ToolSliceMap", IDM_MAP_SLICE},
    {"ToolSmartJoin", IDM_MAP_JOIN_LEVELS},
    {"ToolSplitJoined", IDM_MAP_SPLIT_LEVELS},
    {"ToolStickToggle", IDM_SNAP_STICK},
    {"ToolTransform", IDM_TOOL_TRANSFORM},
    {"ToolTrim", IDM_TOOL_TRIM},
    {"ToolVerifyMap", IDM_MAP_VERIFY},
    {"ToolZoom", IDM_TOOL_ZOOM},
    {"ToolRoutingNodesAtEnd", IDM_ROUTING_NODES_AT_ENDS},
    {"ToolRoutingNodesAtInt", IDM_ROUTING_NODES_AT_VERTICES},
    {"ToolRoutingNodesRemove", IDM_ROUTING_NODES_REMOVE},
    {"ToolSnapAutoMarking", IDM_SNAP_AUTO_MARKING, kActionMode},
    {"ToolSnapDelMarkers", IDM_SNAP_DELETE_MARKERS, kActionMode},
    {"ToolSnapEndToggle", IDM_SNAP_END, kActionMode},
    {"ToolSnapGuideLineExt", IDM_SNAP_GUIDE_EXTENSION, kActionMode},
    {"ToolSnapGuideLineHorz", IDM_SNAP_GUIDE_HORIZONTAL, kActionMode},
    {"ToolSnapGuideLineNorm", IDM_SNAP_GUIDE_NORMAL, kActionMode},
    {"ToolSnapGuideLineVert", IDM_SNAP_GUIDE_VERTICAL, kActionMode},
    {"ToolSnapIntToggle", IDM_SNAP_INTERSECTION, kActionMode},
    {"ToolSnapMidToggle", IDM_SNAP_MIDDLE, kActionMode},
    {"ToolSnapNearToggle", IDM_SNAP_NEAREST, kActionMode},
    {"ToolSnapNrmToggle", IDM_SNAP_NORMAL, kActionMode},
    {"ViewLevel0", IDM_LEVEL_FIRST},
    {"ViewLevel1", IDM_LEVEL_FIRST + 1},
    {"ViewLevel2", IDM_LEVEL_FIRST + 2},
    {"ViewLevel3", IDM_LEVEL_FIRST + 3},
    {"ViewLevel4", IDM_LEVEL_FIRST + 4},
    {"ViewLevel5", IDM_LEVEL_FIRST + 5},
    {"ViewLevel6", IDM_LEVEL_FIRST + 6},
    {"ViewLevel7", IDM_LEVEL_FIRST + 7},
    {"ViewLevel8", IDM_LEVEL_FIRST + 8},
    {"ViewLevel9", IDM_LEVEL_FIRST + 9},
    {"ViewLevelsAuto", IDM_VIEW_LEVEL_AUTO},
    {"ViewZoomFull", IDM_VIEW_WHOLE_MAP},
    {"ViewZoomIn", IDM_VIEW_ZOOM_IN},
    {"ViewZoomOut", IDM_VIEW_ZOOM_OUT},
    {"ViewZoomSelection", IDM_VIEW_ZOOM_SELECTION},
    {"ViewGoto", IDM_VIEW_GO_TO},
    {"ViewRefresh", IDM_VIEW_REFRESH},
    {"ViewErrorLog", IDM_FILE_LOG},
    {"ViewGpsPanelGarmin", IDM_GARMIN_PANEL},
    {"ViewGpsTracking", IDM_VIEW_GPS_PANEL},
    {"ViewMapProperties", IDM_FILE_MAP_PROPERTIES},
    {"ViewOptions", IDM_OPTIONS},
    {"ViewPostalAddresses", IDM_ADDRESS_ITEMS},
    {"ViewWtr", IDM_VIEW_WTR_LIST},
};

void AddDefinition(shortcut_table_t& table, std::string_view line) {
    std::string_view key_text = Trim(line);
    const std::string_view word = SkipNonBlanks(key_text);
    SkipBlanks(key_text);
    if (key_text.empty())
        return;

    const auto action = std::ranges::find_if(kActions, [&](const auto& row) { return MatchKeyword(row.name, word); });
    std::optional<shortcut_key_t> shortcut = ParseShortcutKey(key_text);
    if (action == std::end(kActions) || !shortcut) {
        LogWarning("Unknown shortcut definition: %.*s", static_cast<int>(line.size()), line.data());
        return;
    }
    shortcut->command = action->command;
    for (const shortcut_mode_t mode : kModes) {
        if (!action->BelongsTo(mode))
            continue;
        if (std::ranges::any_of(table.keys[mode], [&](const auto& other) { return other.IsSameKey(*shortcut); }))
            LogWarning("Duplicate shortcut: %.*s in %s mode", static_cast<int>(key_text.size()), key_text.data(),
                       kModeNames[mode]);
        else
            table.keys[mode].push_back(*shortcut);
    }
}

}  // namespace

shortcut_table_t shortcut_table_t::Parse(std::string_view text) {
    shortcut_table_t table;
    bool in_data = false;
    while (std::optional<std::string_view> line = NextDataLine(text)) {
        if (in_data)
            AddDefinition(table, *line);
        else if (SkipKeyword(*line, ".NAME"))
            table.name = Trim(*line);
        else if (MatchKeyword(*line, ".DATA"))
            in_data = true;
        else if (!MatchKeyword(*line, kHeader))
            LogWarning("Unknown definition.");
    }
    return table;
}

void shortcut_table_t::AddBuiltIn(const shortcut_key_t& shortcut) {
    const auto action = std::ranges::find(kActions, shortcut.command, &shortcut_action_t::command);
    for (const shortcut_mode_t mode : kModes) {
        const bool belongs = action == std::end(kActions) ? mode == kCommonMode : action->BelongsTo(mode);
        // Esc also cancels a load and clears the selection, whichever tool is current.
        if (belongs || shortcut.command == IDM_ACTION_CANCEL)
            keys[mode].push_back(shortcut);
    }
}

std::map<int, std::string> shortcut_table_t::BuildTexts(key_namer_t layout_name) const {
    std::map<int, std::string> texts;
    for (const shortcut_mode_t mode : kModes) {
        for (const shortcut_key_t& shortcut : keys[mode])
            texts.emplace(shortcut.command, FormatShortcutKey(shortcut, layout_name));
    }
    std::erase_if(texts, [](const auto& entry) { return entry.second.empty(); });
    return texts;
}

void ReadShortcutFiles(std::vector<shortcut_table_t>& tables) {
    for (const data_file_t& file : ReadDataFiles(kHeader)) {
        shortcut_table_t table = shortcut_table_t::Parse(file.text);
        if (std::ranges::count(tables, table.name, &shortcut_table_t::name) > 0)
            LogWarning("Duplicate shortcut tables names: %s", table.name.c_str());
        else
            tables.push_back(std::move(table));
    }
}
