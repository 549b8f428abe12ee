// Opening and drawing the city in the real window.
#include "core/document.h"
#include "resources/command_ids.h"
#include "shell/view/detail_levels.h"
#include "shell/view/snap_options.h"
#include "shell/view/snapper.h"
#include "shell/view/zoom.h"
#include "support/benchmark.h"
#include "support/live_editor.h"
#include "support/maps.h"

BENCHMARK(ViewOpen) {
    const std::string path = CityPath();
    CLiveEditor editor;
    const double seconds = BestSeconds([&] { editor.Open(path); }, [&] { editor.Command(IDM_FILE_CLOSE); });
    Report("open city.mp, to the picture", seconds, PeerG(), 0.75);
}

BENCHMARK(ViewRedraw) {
    CLiveEditor editor;
    editor.Open(CityPath());
    const auto redraw = [&] { editor.Command(IDM_VIEW_REFRESH); };

    SetCurrentLevel(0);
    Report("redraw the whole map at Level0", BestSeconds(redraw), PeerG(), 0.15);

    SetCurrentLevel(kAutomaticLevel);
    SetViewScale(2, false);
    Report("redraw at 2 m per pixel", BestSeconds(redraw), PeerG(), 0.02);
}

BENCHMARK(ViewSnap) {
    CLiveEditor editor;
    editor.Open(CityPath());
    SetCurrentLevel(0);
    g_SnapOptions |= soNrm | kGuideLineOptions;
    const point_t vertex = std::next(g_Map.objects[kPolyline].begin(), 1000)->elements[0].points[0];
    const auto measure = [&](const char* what) {
        CenterViewOn(vertex);
        snapper_t snapper;
        snapper.AddMarker(vertex, {});
        const double seconds = BestSeconds([&] { snapper.Snap({}, MapToView(vertex)); });
        Require(snapper.Result().kind != 0, "the vertex did not attract");
        Report(what, seconds, PeerG(), 0.02);
    };
    measure("snap, whole map in view");
    SetViewScale(2, false);
    measure("snap at 2 m per pixel");
}
