// The document and the text format, on a city of 200,000 objects, and on the same city as a routable map.
#include "core/output.h"
#include "formats/map/file_types.h"
#include "support/benchmark.h"
#include "support/maps.h"

namespace {

using path_at_t = std::string (*)(double scale);

double LoadSeconds(double scale, path_at_t path_at = CityPath) {
    const std::string path = path_at(scale);
    map_t map;
    return BestSeconds([&] { LoadMap(path, map); }, [&] { map.Clear(); });
}

double SaveSeconds(double scale, path_at_t path_at = CityPath) {
    const std::string path = ScratchFolder() + "saved.mp";
    map_t map;
    LoadMap(path_at(scale), map);
    return BestSeconds([&] {
        CAtomicFile file(path);
        Require(FindNativeSaver()->saver()->Save(&file, path, map) && file.Commit(), "the map to be saved");
    });
}

double MergeSeconds(double scale) {
    const std::string path = CityPath(scale);
    map_t map, source;
    const auto load_both = [&] {
        LoadMap(path, map);
        LoadMap(path, source);
    };
    return BestSeconds([&] { map.Merge(source); }, load_both);
}

double CopySeconds(double scale) {
    map_t map, source;
    LoadMap(CityPath(scale), source);
    return BestSeconds([&] { map.CopyFrom(source); }, [&] { map.Clear(); });
}

}  // namespace

BENCHMARK(MapLoad) {
    Report("load and validate city.mp", LoadSeconds(1), PeerG(), 0.5);
    ReportScaling("load, 4 x the objects", [](double scale) { return LoadSeconds(scale); });
    Report("load and validate roads.mp", LoadSeconds(1, RoadsPath), PeerG(), 0.5);
    ReportScaling("load roads, 4 x the objects", [](double scale) { return LoadSeconds(scale, RoadsPath); });
}

BENCHMARK(MapSave) {
    Report("save city.mp", SaveSeconds(1), PeerG(), 0.5);
    ReportScaling("save, 4 x the objects", [](double scale) { return SaveSeconds(scale); });
    Report("save roads.mp", SaveSeconds(1, RoadsPath), PeerG(), 0.5);
    ReportScaling("save roads, 4 x the objects", [](double scale) { return SaveSeconds(scale, RoadsPath); });
}

BENCHMARK(MapMemory) {
    const std::string path = CityPath();
    const peer_t file{"the file", static_cast<double>(mapped_file_t(path).Bytes().size()) / (1 << 20)};
    const double before = MegabytesInUse();
    map_t map;
    LoadMap(path, map);
    Report("city.mp in memory", MegabytesInUse() - before, file, 2, "MB");
}

BENCHMARK(MapMerge) {
    ReportScaling("merge, 4 x the objects", MergeSeconds);
}

BENCHMARK(MapCopy) {
    ReportScaling("copy, 4 x the objects", CopySeconds);
}
