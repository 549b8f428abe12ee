// Tracing a height tile, beside gdal_contour.
#include "raster/contours/contours.h"

#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/undo.h"
#include "support/benchmark.h"
#include "support/maps.h"

BENCHMARK(TraceContours) {
    const std::string folder = Workload("heights");
    LoadMap(folder + "N55E037.hgt", g_Map);
    const contour_options_t options{.type_set = &g_GarminTypeSet, .interval = 20, .levels = {0}};
    const double seconds = BestSeconds([&] { GenerateContours(g_Map.height_maps.front(), options); }, UndoLastAction);
    Require(!g_Map.objects[kPolyline].empty(), "there are contours");
    Report("trace N55E037.hgt at 20 m", seconds,
           TimePeer("gdal_contour", folder, "gdal_contour -q -i 20 -f Memory N55E037.hgt x"), 2);
}
