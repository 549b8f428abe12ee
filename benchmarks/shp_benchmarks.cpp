// Importing a shape file, without the wizard's pages, beside GDAL reading it.
#include "core/types/type_set.h"
#include "import/shp/shp_import.h"
#include "import/shp/shp_loader.h"
#include "platform/files.h"
#include "support/benchmark.h"

namespace {

class CUnattendedShpLoader : public CShpLoader {
    load_result_t Choose(shp_import_t& import, const std::string&) override {
        import.SetTypeSet(g_GarminTypeSet);
        import.label_field = GuessLabelField(import.table);
        import.levels = {0};
        return load_result_t::kLoaded;
    }
};

// The maps are kept, so that every run pays for fresh memory as a user's import does. Otherwise only the small
// workload would find the pages of the run before still in the heap.
double ImportSeconds(double scale, std::list<map_t>& maps) {
    const std::string folder = Workload("city", scale);
    RunShell(folder,
             "test -f lines.shp || ogr2ogr lines.shp city.csv -oo KEEP_GEOM_COLUMNS=NO "
             "-where \"OGR_GEOMETRY = 'LINESTRING'\" 2>/dev/null");
    const std::string path = folder + "lines.shp";
    CUnattendedShpLoader loader;
    const double seconds = BestSeconds([&] { maps.emplace_back().Load(mapped_file_t(path).Bytes(), path, loader); });
    Require(maps.back().objects[kPolyline].size() == 100000 * scale, "all the polylines arrive");
    return seconds;
}

}  // namespace

BENCHMARK(ImportShapeFile) {
    InitTypeSets();
    std::list<map_t> maps;
    const double seconds = ImportSeconds(1, maps);
    const peer_t gdal = TimePeer("ogr2ogr lines.shp", Workload("city"), "ogr2ogr -f Memory x lines.shp");
    Report("import lines.shp", seconds, gdal, 1);
    ReportScaling("import lines.shp", [&](double scale) { return scale == 1 ? seconds : ImportSeconds(scale, maps); });
}
