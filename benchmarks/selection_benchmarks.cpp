// Selecting in the city, and the clipboard.
#include "editing/undo.h"
#include "editing/win/clipboard.h"
#include "resources/command_ids.h"
#include "shell/view/detail_levels.h"
#include "shell/view/hit_test.h"
#include "shell/view/selection.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/selection_highlight.h"
#include "support/benchmark.h"
#include "support/live_editor.h"
#include "support/maps.h"

BENCHMARK(SelectClick) {
    CLiveEditor editor;
    editor.Open(CityPath());
    SetCurrentLevel(0);
    const pixel_t at = MapToView(g_Map.objects[kPoint].front().origins.front().point);
    const auto click = [&] {
        SelectByClick(HitTestViewAll(at.x, at.y, nullptr, hit_mode_t::kObjectsAndPieces, kHitTolerancePx), false);
    };
    Report("a click", BestSeconds(click, [] { g_Selection.clear(); }), PeerG(), 0.02);
    Require(!g_Selection.empty(), "the click selected nothing");

    const auto select_all = [&] { editor.Command(IDM_SELECT_ALL_OBJECTS); };
    Report("select all and highlight it at Level0", BestSeconds(select_all, ForgetSelectionHighlight), PeerG(), 2);
    Report("a repaint with all selected", BestSeconds([] { InvalidateMapView(); }), PeerG(), 0.02);
    Report("a click with all selected", BestSeconds(click, [] { SelectObjects([](const rgn_t&) { return true; }); }),
           PeerG(), 0.02);
}

BENCHMARK(SelectCopyAndPasteAll) {
    CLiveEditor editor;
    double copied = 0;
    double pasted = 0;
    double undone = 0;
    ReportScaling("copy all, paste and undo", [&](double scale) {
        g_MapModified = false;
        editor.Open(CityPath(scale));
        SelectObjects([](const rgn_t&) { return true; });
        copied = BestSeconds(CopySelectionToClipboard);
        pasted = Seconds(PasteFromClipboard);
        Require(CanUndo(), "nothing was pasted");
        undone = Seconds(UndoLastAction);
        return copied + pasted + undone;
    });
    Report("copy all", copied, PeerG(), 2);
    Report("paste all", pasted, PeerG(), 2);
    Report("paste all, undo", undone, PeerG(), 2);
}
