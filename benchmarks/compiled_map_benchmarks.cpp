// Loading compiled maps: one large sub-map, and many small ones.
#include "support/benchmark.h"
#include "support/maps.h"

namespace {

double LoadSeconds(const std::string& path) {
    map_t map;
    return BestSeconds([&] { LoadMap(path, map); }, [&] { map.Clear(); });
}

// Compiles the city once, and keeps the result beside it.
std::string CompiledCityPath(double scale) {
    const std::string folder = Workload("city", scale);
    RunShell(folder,
             "test 10000001.img -nt city.mp || mkgmap --code-page=1251 --lower-case --mapname=10000001 city.mp");
    return folder + "10000001.img";
}

double ContainerSeconds(double scale) {
    const std::string folder = Workload("city", 0.005);
    const int count = static_cast<int>(200 * scale);
    RunShell(folder, Format("mkdir -p tiles && cd tiles && rm -f * && for n in $(seq 20000001 %d); do "
                            "sed \"s/^ID=.*/ID=$n/\" ../city.mp > $n.mp; done && "
                            "mkgmap --code-page=1251 --lower-case --gmapsupp *.mp",
                            20'000'000 + count));
    return LoadSeconds(folder + "tiles\\gmapsupp.img");
}

// The same small town over and over.
double ListSeconds(double scale) {
    const std::string folder = ScratchFolder();
    RunShell(folder, Format("PYTHONPATH=../../../tests/data/alan python3 -B -c \"from make_samples import *; "
                            "Path('towns.lst').write_bytes(lst(*[crd('Town', 1, 10)] * %d))\"",
                            static_cast<int>(20'000 * scale)));
    return LoadSeconds(folder + "towns.lst");
}

}  // namespace

BENCHMARK(ImgLoad) {
    Report("load and validate city.img", LoadSeconds(CompiledCityPath(1)), PeerG(), 0.75);
}

BENCHMARK(CompiledMapParts) {
    ReportScaling("container, 4 x the sub-maps", ContainerSeconds);
    ReportScaling("list, 4 x the maps", ListSeconds);
}
