// Importing a drawing, without the wizard's pages, beside GDAL reading it.
#include "core/map.h"
#include "core/types/type_set.h"
#include "import/dxf/dxf_loader.h"
#include "import/dxf/dxf_sections.h"
#include "import/dxf/dxf_wizard.h"
#include "platform/files.h"
#include "support/benchmark.h"

namespace {

class CUnattendedDxfLoader : public CDxfLoader {
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override {
        dxf_drawing_t drawing;
        Require(ReadDxfDrawing(data, drawing) == load_result_t::kLoaded, "the drawing is read");
        CDxfWizard wizard(drawing, g_GarminTypeSet);
        wizard.levels = {0};
        return ConvertDxfDrawing(wizard, path, map);
    }
};

double ImportSeconds(double scale) {
    const std::string folder = Workload("city", scale);
    RunShell(folder,
             "test -f lines.dxf || ogr2ogr -f DXF lines.dxf city.csv -dialect OGRSQL "
             "-sql \"SELECT OGR_GEOMETRY FROM city WHERE OGR_GEOMETRY = 'LINESTRING'\" 2>/dev/null");
    const std::string path = folder + "lines.dxf";
    map_t map;
    const double seconds = BestSeconds(
        [&] {
            const mapped_file_t file(path);
            CUnattendedDxfLoader loader;
            map.Load(file.Bytes(), path, loader);
        },
        [&] { map.Clear(); });
    Require(map.objects[kPolyline].size() == 100000 * scale, "all the polylines arrive");
    return seconds;
}

}  // namespace

BENCHMARK(ImportDrawing) {
    InitTypeSets();
    const double seconds = ImportSeconds(1);
    Report("import lines.dxf", seconds,
           TimePeer("ogr2ogr lines.dxf", Workload("city"), "ogr2ogr -f Memory x lines.dxf"), 1);
    ReportScaling("import lines.dxf", [&](double scale) { return scale == 1 ? seconds : ImportSeconds(scale); });
}
