#include "shell/tools/node_commands.h"

#include "core/host.h"
#include "editing/element_actions.h"
#include "editing/generalize.h"
#include "editing/point_actions.h"
#include "editing/sheets/coordinate_editor.h"
#include "editing/sheets/sheets.h"
#include "editing/win/clipboard.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/view/detail_levels.h"

namespace {

using hit_t = const edit_hit_t&;

bool Anywhere(hit_t) {
    return true;
}

bool OnPolyline(hit_t hit) {
    return hit.object->kind == kPolyline;
}

bool OnUsableLevel(hit_t) {
    return IsMapLevel(GetEffectiveLevel(g_ViewScale));
}

bool CanConnect(hit_t hit) {
    return OnPolyline(hit) && hit.Element().level == 0 && CanConnectNodes(*hit.object, hit.element, hit.index);
}

bool CanDisconnect(hit_t hit) {
    return OnPolyline(hit) && CanDisconnectNodes(*hit.object, hit.element, hit.index);
}

void PasteVertex(hit_t hit) {
    if (const std::optional<point_t> point = PastePointCoords())
        AddPoint(*hit.object, hit.element, hit.index, *point);
}

enum redraw_t { kRedrawsItself, kNeedsRedraw };
// Some items stay enabled in the menu where they cannot act, and then do nothing.
enum offer_t { kOfferedWhereItActs, kAlwaysOffered };

struct node_command_t {
    int id;
    bool (*can_run)(hit_t);
    void (*run)(hit_t);
    redraw_t redraw = kRedrawsItself;
    offer_t offer = kOfferedWhereItActs;
};

constexpr node_command_t kCommands[] = {
    {IDM_NODE_ADD, [](hit_t hit) { return hit.segment_point.has_value(); },
     [](hit_t hit) { AddPoint(*hit.object, hit.element, hit.index, *hit.segment_point); }},
    {IDM_NODE_PASTE, [](hit_t) { return ClipboardHasPointCoords(); }, PasteVertex},
    {IDM_NODE_DELETE, [](hit_t hit) { return hit.CanDeleteVertex(); },
     [](hit_t hit) { DeletePoint(*hit.object, hit.element, hit.index); }},
    {IDM_NODE_SPLIT, [](hit_t hit) { return hit.CanSplitHere(); },
     [](hit_t hit) { SplitPolyline(*hit.object, hit.element, hit.index); }, kNeedsRedraw},
    {IDM_NODE_CONNECT, CanConnect, [](hit_t hit) { ConnectNodes(*hit.object, hit.element, hit.index); }},
    {IDM_NODE_DISCONNECT, CanDisconnect, [](hit_t hit) { DisconnectNodes(*hit.object, hit.element, hit.index); }},
    {IDM_NODE_COPY_COORDINATES, Anywhere, [](hit_t hit) { CopyPointCoords(hit.Point()); }},
    {IDM_POLYLINE_REVERSE, OnPolyline, [](hit_t hit) { ReversePoints(*hit.object, hit.element); }, kNeedsRedraw},
    {IDM_POLYLINE_CLOSE, Anywhere, [](hit_t hit) { ClosePolylineElement(*hit.object, hit.element); }},
    {IDM_ELEMENT_GENERALIZE, OnUsableLevel,
     [](hit_t hit) { GeneralizeObject(*hit.object, GetEffectiveLevel(g_ViewScale)); }, kNeedsRedraw},
    {IDM_ELEMENT_REFRESH_HOLES, [](hit_t hit) { return hit.object->kind == kPolygon; },
     [](hit_t hit) { RefreshHoles(*hit.object); }, kNeedsRedraw},
    {IDM_NODE_PROPERTIES, [](hit_t hit) { return hit.index < std::ssize(hit.Element().points); },
     [](hit_t hit) { ShowNodePropertiesSheet(*hit.object, hit.element, hit.index); }},
    {IDM_ELEMENT_COORDINATES, OnUsableLevel,
     [](hit_t hit) { EditElementCoordinates(g_MainWindow, *hit.object, hit.element); }, kRedrawsItself, kAlwaysOffered},
};

const node_command_t* FindCommand(int id) {
    const auto command = std::ranges::find(kCommands, id, &node_command_t::id);
    return command != std::end(kCommands) ? command : nullptr;
}

const node_command_t* FindRunnable(int id, hit_t hit) {
    const node_command_t* command = FindCommand(id);
    return command && command->can_run(hit) ? command : nullptr;
}

}  // namespace

bool IsNodeCommandEnabled(int command, const edit_hit_t& hit) {
    const node_command_t* row = FindCommand(command);
    return row && (row->offer == kAlwaysOffered || row->can_run(hit));
}

bool RunNodeCommand(int command, edit_hit_t hit) {
    const node_command_t* row = FindRunnable(command, hit);
    if (!row)
        return false;
    row->run(hit);
    if (row->redraw == kNeedsRedraw)
        RedrawMap();
    return true;
}
