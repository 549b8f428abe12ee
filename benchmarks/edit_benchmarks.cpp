// Editing the city, without the redraw.
#include "editing/node_actions.h"
#include "editing/point_actions.h"
#include "editing/selection_actions.h"
#include "editing/type_actions.h"
#include "editing/undo.h"
#include "support/benchmark.h"
#include "support/maps.h"

namespace {

void OpenAndSelectAll(double scale) {
    ClearUndoRedo();
    g_Selection.clear();
    LoadMap(CityPath(scale), g_Map);
    g_Map.ForEachLiveObject([](rgn_t& object) { g_Selection.push_back({&object}); });
}

// Reports the edit of the whole selection, and its Undo.
void MeasureEdit(const std::string& what, void (*edit)()) {
    double done = 0;
    double undone = 0;
    ReportScaling(what + " and undo", [&](double scale) {
        OpenAndSelectAll(scale);
        done = BestSeconds(edit, UndoLastAction);
        undone = BestSeconds(UndoLastAction, RedoLastAction);
        Require(CanRedo(), "the edit made no step");
        return done + undone;
    });
    Report(what, done, PeerG(), 2);
    Report(what + ", undo", undone, PeerG(), 2);
}

}  // namespace

BENCHMARK(EditMoveAll) {
    MeasureEdit("move all", [] { MoveSelection({0.01f, 0.01f}); });
}

BENCHMARK(EditDeleteAll) {
    MeasureEdit("delete all", DeleteSelection);
}

BENCHMARK(EditConvertAll) {
    MeasureEdit("make polygons of all", [] { ApplyTypeToSelection(0x50, kPolygon); });
}

BENCHMARK(EditOneVertex) {
    LoadMap(CityPath(), g_Map);
    rgn_t& road = g_Map.objects[kPolyline].front();
    SetPointRGNode(road, 0, 0, &g_Map.CreateRGNode());
    const auto move_far = [](rgn_t& object) {
        ClearUndoRedo();
        return BestSeconds([&] { MovePointWithoutRedraw(object, 0, 0, g_Map.bbox.Center()); }, UndoLastAction);
    };
    Report("move a shared node", move_far(road), PeerG(), 0.02);
    Report("stretch the smallest polygon", move_far(g_Map.objects[kPolygon].back()), PeerG(), 0.02);
}
