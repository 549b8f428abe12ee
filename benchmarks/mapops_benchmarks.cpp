// The whole-map operations on the city, each with its backup, and the clipper on two large polygons.
#include <list>

#include "core/document.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/convert_labels.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/merge_objects.h"
#include "editing/mapops/remove_holes.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/mapops/verify_map.h"
#include "editing/restriction_keeper.h"
#include "editing/undo.h"
#include "support/benchmark.h"
#include "support/maps.h"

namespace {

void Open(const std::string& path) {
    ClearUndoRedo();
    g_Selection.clear();
    LoadMap(path, g_Map);
}

void SelectAll(rgn_kind_t kind) {
    for (rgn_t& object : g_Map.objects[kind])
        g_Selection.push_back({&object});
}

// A quarter of the city fits into the processor's cache, where Undo has just put it; the whole city does not.
void EvictCaches() {
    constexpr size_t kMoreThanAnyCache = 256 << 20;
    static std::vector<unsigned char> ballast(kMoreThanAnyCache);
    for (unsigned char& byte : ballast)
        ++byte;
}

// The city itself has one level, no holes and no duplicates: `prepare` gives the operation something to do.
void Measure(
    const std::string& what, const std::function<void()>& work, const std::function<void()>& prepare = [] {},
    std::string (*path_at)(double scale) = CityPath) {
    // The backups are kept: the heap would hand a small one's memory out again, and only a large one's back to the
    // system.
    std::vector<action_list_t> undone;
    // So are the maps: the whole city would otherwise be loaded into the holes that the quarter leaves in the heap,
    // scattered as no map is that a user opens, while the quarter has fresh memory.
    std::list<map_t> maps;
    double whole_city = 0;
    const bool city = path_at == CityPath;
    ReportScaling(what + (city ? "" : " of roads") + ", 4 x the objects", [&](double scale) {
        g_Map.Swap(maps.emplace_back());
        Open(path_at(scale));
        prepare();
        return whole_city = BestSeconds(work, [&] {
                   UndoLastAction();
                   undone.push_back(std::exchange(g_RedoList, {}));
                   EvictCaches();
               });
    });
    Report(what + (city ? " on city.mp" : " on roads.mp"), whole_city, PeerG(), 2);
}

void AddLevelCopies() {
    g_Map.ForEachLiveObject([](rgn_t& object) {
        if (object.kind == kPoint)
            object.origins.push_back(object.origins[0]).level = 1;
        else
            object.elements.push_back(object.elements[0]).level = 1;
    });
}

}  // namespace

BENCHMARK(Union) {
    const std::string folder = Workload("blobs");
    const double seconds = BestSeconds([] { ApplyBooleanOperation(boUnion); },
                                       [&] {
                                           Open(folder + "blobs.mp");
                                           SelectAll(kPolygon);
                                       });
    Require(CanUndo(), "a union");
    Report("union of blobs.mp", seconds,
           TimePeer("GEOS", folder,
                    "ogrinfo -q -dialect sqlite -sql "
                    "'SELECT ST_Area(ST_Union(GeomFromText(a), GeomFromText(b))) FROM blobs' blobs.csv"),
           0.5);
}

BENCHMARK(Trim) {
    Measure("trim", [] { TrimMap({37.1f, 55.4f, 37.9f, 55.9f}, false); });
}

BENCHMARK(Slice) {
    Measure("slice", [] { SliceMap(0, 0.04f, 0, 0.04f); });
}

BENCHMARK(SplitLevels) {
    Measure("split by levels", SplitRgnLevels, AddLevelCopies);
}

BENCHMARK(JoinLevels) {
    Measure("join levels", JoinRgnLevels, [] {
        AddLevelCopies();
        SplitRgnLevels();
        ClearUndoRedo();
    });
}

BENCHMARK(JoinHoles) {
    Measure("join holes", RemoveHoles, [] {
        for (rgn_t& polygon : g_Map.objects[kPolygon]) {
            const auto [x, y] = polygon.bbox.Center();
            polygon.elements.push_back({.points = {{x, y}, {x + 1e-4f, y}, {x, y + 1e-4f}}, .hole = true});
            polygon.Refresh(g_Map, false);
        }
    });
}

BENCHMARK(RemoveDuplicates) {
    Measure("search for duplicates", FindAndDeleteDuplicates);
    Measure("remove duplicates", FindAndDeleteDuplicates, [] {
        for (rgn_t& polygon : g_Map.objects[kPolygon])
            polygon.elements.push_back(polygon.elements[0]);
    });
}

BENCHMARK(RemoveNodes) {
    Measure("remove routing nodes", RemoveRGNodes);
}

// The routable city in a process of its own: after the plain city, its quarter would be copied into memory that the
// plain one left in the heap, while the whole routable city needs fresh memory, and the scaling would measure that.
BENCHMARK(RemoveRoadNodes) {
    // Every restriction goes with the nodes, and the box that counts them would wait for a click.
    Measure(
        "remove routing nodes",
        [] {
            const own_restriction_report_t counted_here;
            RemoveRGNodes();
        },
        [] {}, RoadsPath);
}

BENCHMARK(Verify) {
    Measure("verify", LogCrossings);
}

BENCHMARK(VerifyRoads) {
    Measure(
        "verify", LogCrossings, [] {}, RoadsPath);
}

BENCHMARK(ConvertLabels) {
    Measure("upper case", [] { ConvertAllLabels(label_conversion_t::kUpperCase, nullptr); });
}

BENCHMARK(MergePolylines) {
    Measure("merge all polylines", MergeSelectedPolylines, [] { SelectAll(kPolyline); });
}
