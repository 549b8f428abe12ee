#include "shell/tools/select_commands.h"

#include "core/document.h"
#include "core/message_boxes.h"
#include "editing/address/win/address_pickers.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/merge_objects.h"
#include "editing/point_actions.h"
#include "editing/selection_attributes.h"
#include "editing/type_actions.h"
#include "editing/win/clipboard.h"
#include "editing/win/label_editor.h"
#include "editing/win/type_chooser.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/tools/context_menu.h"
#include "shell/view/detail_levels.h"
#include "shell/view/selection_census.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/select_levels_dialog.h"
#include "shell/view/zoom.h"

namespace {

using census_t = const selection_census_t&;

template <auto edit, auto... arguments>
void EditAndRedraw() {
    edit(arguments...);
    RedrawMap();
}

void AskForText(fstring text, int caption, bool multi_line, void (*set)(const fstring&)) {
    if (!ShowEditTextDialog(g_MainWindow, text, GetResString(caption), multi_line))
        return;
    set(text);
    RedrawMap();
}

void EditLabel() {
    if (IsOneWholeObjectSelected())
        StartLabelEdit();
    else
        AskForText(SelectionLabel(), IDS_EDIT_LABEL, false, SetSelectionLabel);
}

void EditComment() {
    AskForText(SelectionComment(), IDS_EDIT_COMMENT, true, SetSelectionComment);
}

void EditStreet() {
    AskForText(SelectionStreet(), IDS_EDIT_STREET, false, SetSelectionStreet);
}

template <auto get, auto choose, auto set>
void EditAddressItem() {
    auto* item = get();
    if (!choose(g_MainWindow, item))
        return;
    set(item);
    RedrawMap();
}

void EditEndLevel() {
    int level = SelectionEndLevel();
    if (!ShowInputNumberDialog(g_MainWindow, level, GetResString(IDS_END_LEVEL_PROMPT), false))
        return;
    SetSelectionEndLevel(std::min<unsigned>(level, kMaxEndLevel));
    RedrawMap();
}

template <rgn_kind_t kind>
void ConvertToKind() {
    ConvertSelectionToKind(g_MainWindow, kind);
}

template <rgn_kind_t kind>
void ConvertGpsItems() {
    std::set<int> levels = {0};
    if (!g_Map.levels.empty()) {
        levels = {GetEffectiveLevel(g_ViewScale)};
        if (!SelectLevelsDialog(g_MainWindow, levels) || levels.empty())
            return;
    }
    ConvertSelectedGpsItems(levels, kind);
    RedrawMap();
    ConvertToKind<kind>();
}

void ExtractSelectedElement() {
    if (IsOnePieceOfManySelected())
        ExtractElement(*g_Selection.front().object, g_Selection.front().index);
}

void VectorizeImage() {
    if (g_Selection.size() == 1 && g_Selection.front().image)
        ShowNotImplemented();
}

template <bool (*test)()>
bool If(census_t) {
    return test();
}

bool IfPolygonsConvert(census_t census) {
    return census.whole_polygons && !census.whole_polylines && CanChangeTypeOfSelection();
}

bool IfPolylinesConvert(census_t census) {
    return census.whole_polylines && !census.whole_polygons && CanChangeTypeOfSelection();
}

bool IfIndexedPoints(census_t census) {
    return census.whole_indexed_points;
}

bool IfOnlyGpsLines(census_t census) {
    return census.gps_lines && !census.waypoints;
}

struct selection_command_t {
    int id;
    void (*run)();
    bool (*enabled)(census_t) = [](census_t) { return true; };
};

const selection_command_t kCommands[] = {
    {IDM_OBJECT_ZOOM_TO_FIT, FitSelectionToView},
    {IDM_OBJECT_TYPE, [] { ChangeTypeOfSelection(g_MainWindow); }, If<CanChangeTypeOfSelection>},
    {IDM_OBJECT_LABEL, EditLabel},
    {IDM_OBJECT_COMMENT, EditComment},
    {IDM_OBJECT_CITY, EditAddressItem<SelectionCity, SelectCityDialog, SetSelectionCity>,
     [](census_t) { return !g_Map.cities.empty(); }},
    {IDM_OBJECT_STREET, EditStreet, IfIndexedPoints},
    {IDM_OBJECT_ZIP, EditAddressItem<SelectionZip, SelectZipDialog, SetSelectionZip>, IfIndexedPoints},
    {IDM_OBJECT_END_LEVEL, EditEndLevel, [](census_t census) { return census.whole_objects > 0; }},
    {IDM_OBJECT_TO_POLYLINE, ConvertToKind<kPolyline>, IfPolygonsConvert},
    {IDM_OBJECT_TO_POLYGON, ConvertToKind<kPolygon>, IfPolylinesConvert},
    {IDM_OBJECT_JOIN, EditAndRedraw<JoinSelectedObjects>, If<CanJoinObjects>},
    {IDM_OBJECT_EXTRACT_ELEMENT, EditAndRedraw<ExtractSelectedElement>, If<IsOnePieceOfManySelected>},
    {IDM_BOOLEAN_UNION, EditAndRedraw<ApplyBooleanOperation, boUnion>, If<CanApplyBooleanOperation>},
    {IDM_BOOLEAN_INTERSECTION, EditAndRedraw<ApplyBooleanOperation, boIntersection>, If<CanApplyBooleanOperation>},
    {IDM_BOOLEAN_DIFFERENCE, EditAndRedraw<ApplyBooleanOperation, boDifference>, If<CanApplyBooleanOperation>},
    {IDM_BOOLEAN_MUTUAL_CLIP, EditAndRedraw<ApplyBooleanOperation, boXor>, If<CanApplyBooleanOperation>},
    {IDM_POLYLINE_MERGE, EditAndRedraw<MergeSelectedPolylines>, If<CanMergePolylines>},
    {IDM_POLYLINE_CLOSE, CloseSelectedPolylines, If<CanClosePolylines>},
    {IDM_POLYLINE_REVERSE, EditAndRedraw<ReverseSelectedPolylines>, If<CanReversePolylines>},
    {IDM_WTR_TO_POINT, ConvertGpsItems<kPoint>, [](census_t census) { return census.waypoints && !census.gps_lines; }},
    {IDM_WTR_TO_POLYLINE, ConvertGpsItems<kPolyline>, IfOnlyGpsLines},
    {IDM_WTR_TO_POLYGON, ConvertGpsItems<kPolygon>, IfOnlyGpsLines},
    {IDM_IMAGE_VECTORIZE, VectorizeImage},
};

const selection_command_t* FindSelectionCommand(int id) {
    const auto found = std::ranges::find(kCommands, id, &selection_command_t::id);
    return found != std::end(kCommands) ? found : nullptr;
}

bool IsItemEnabled(int command, context_popup_t popup, census_t census) {
    if (const selection_command_t* row = FindSelectionCommand(command))
        return row->enabled(census);
    if (!FindCommand(command))
        return false;
    if (popup == context_popup_t::kObject && (command == IDM_TOOL_NODES || command == IDM_OBJECT_PROPERTIES))
        return IsOneWholeObjectSelected();
    return command != IDM_EDIT_PASTE || !ClipboardLacksMapFragment();
}

std::optional<context_popup_t> PopupFor(census_t census) {
    const std::pair<int, context_popup_t> choices[] = {
        {census.images, context_popup_t::kImage},
        {census.height_maps, context_popup_t::kHeightMap},
        {census.waypoints + census.gps_lines, context_popup_t::kGpsItem},
        {census.map_objects, context_popup_t::kObject},
    };
    for (const auto& [count, popup] : choices) {
        if (count > 0 && count == census.Total())
            return popup;
    }
    return std::nullopt;
}

}  // namespace

void ShowSelectionMenu() {
    const selection_census_t census = TakeSelectionCensus();
    const std::optional<context_popup_t> popup = PopupFor(census);
    if (!popup)
        return;
    context_menu_t menu(*popup);
    if (!census.whole_polylines && !census.polyline_elements)
        menu.Remove({IDM_POLYLINE_MERGE, IDM_POLYLINE_CLOSE, IDM_POLYLINE_REVERSE});
    menu.EnableEach([&](int command) { return IsItemEnabled(command, *popup, census); });
    menu.Show();
}

bool RunSelectionCommand(int command) {
    const selection_command_t* row = FindSelectionCommand(command);
    if (!row || g_Selection.empty())
        return false;
    const std::lock_guard lock(g_MapLock);
    row->run();
    return true;
}
