#include "support/maps.h"

#include <mutex>

#include "core/types/type_set.h"
#include "formats/map/load_map_file.h"
#include "support/benchmark.h"

std::string CityPath(double scale) {
    return Workload("city", scale) + "city.mp";
}

std::string RoadsPath(double scale) {
    return Workload("roads", scale) + "roads.mp";
}

void LoadMap(const std::string& path, map_t& map) {
    static std::once_flag type_sets;
    std::call_once(type_sets, InitTypeSets);
    Require(LoadMapFile(path, map).result == load_result_t::kLoaded && !map.IsEmpty(), "the file to load");
}
