// Opening and drawing the city in the real window.
#include "core/document.h"
#include "resources/command_ids.h"
#include "shell/view/detail_levels.h"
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
