// Opening and drawing a large scan that has to be turned north up.
#include "core/document.h"
#include "resources/command_ids.h"
#include "support/benchmark.h"
#include "support/live_editor.h"

BENCHMARK(Scan) {
    const std::string folder = Workload("scan");
    CLiveEditor editor;
    const double seconds =
        BestSeconds([&] { editor.Open(folder + "scan.map"); }, [&] { editor.Command(IDM_FILE_CLOSE); });
    Require(g_Map.images.size() == 1, "the scan is attached");
    Report("open a turned scan of 6000 x 4000", seconds,
           TimePeer("gdalwarp", folder, "gdalwarp -q -r bilinear -of MEM scan.map warped"), 0.5);
    Report("redraw it", BestSeconds([&] { editor.Command(IDM_VIEW_REFRESH); }), PeerG(), 0.05);
}
