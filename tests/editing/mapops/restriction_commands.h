// The commands that delete or replace roads, as they are run on the routable sample "map/junctions.mp" by the law of
// turn restrictions and by the compiler that judges it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "editing/generalize.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/merge_objects.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/point_actions.h"
#include "editing/undo.h"
#include "support/test_host.h"
#include "support/test_maps.h"

struct restriction_command_t {
    const char* name;
    // Answers the number of restrictions that the command reports removed.
    int (*run)();
    // The command makes no node, so each restriction that stays keeps its traffic points.
    bool same_points;
    // A restriction that the document must save afterwards, with its roads.
    const char* kept = nullptr;
    // Readies the map, before the restrictions are counted.
    void (*prepare)() = [] {};
};

inline rgn_t& JunctionRoad(std::string_view label, int nth = 0) {
    for (rgn_t* object : LiveObjects(g_Map)) {
        if (object->label == label && nth-- == 0)
            return *object;
    }
    throw std::out_of_range(std::string(label));
}

inline int SelectAndRun(std::vector<rgn_t*> objects, void (*run)()) {
    g_Selection.clear();
    for (rgn_t* object : objects)
        g_Selection.push_back({object});
    run();
    return 0;
}

// The menu's command: the count of restrictions that no road took is read from its report.
inline int RemoveDuplicatesAndReadReport() {
    g_TestHost.boxes.clear();
    RemoveDuplicateObjects();
    constexpr std::string_view kCount = "\n  turn restrictions = ";
    const std::string& report = g_TestHost.boxes.at(0);
    const size_t at = report.find(kCount);
    return at == report.npos ? 0 : std::stoi(report.substr(at + kCount.size()));
}

// clang-format off
inline const restriction_command_t kRestrictionCommands[] = {
    {"remove duplicates", RemoveDuplicatesAndReadReport, true, "20,10,12 2,1"},
    // The road that stays is no road: the copy's restriction cannot go to it.
    {"remove a routable copy", RemoveDuplicatesAndReadReport, true, nullptr, [] {
        rgn_t& side = JunctionRoad("Side");
        side.elements[0].node_refs.clear();
        side.extra->road_id = kNoRoadId;
        g_Map.RefreshRGNodes(true);
    }},
    {"trim outside", [] { TrimMap({9.99f, 49.99f, 10.01f, 50.0115f}, false); return 0; }, false, "12,10,20 1,2"},
    {"trim inside", [] { TrimMap({9.99f, 50.015f, 10.01f, 50.025f}, true); return 0; }, false, "4,2,9 3,4"},
    {"slice", [] { SliceMap(0, 0.0015f, 0, 0.0015f); return 0; }, false},
    {"split levels", [] { SplitRgnLevels(); return 0; }, true, "40,41,43 9,10"},
    {"split and join levels", [] { SplitRgnLevels(); JoinRgnLevels(); return 0; }, true, "40,41,43 9,10"},
    {"generalise", [] { GeneralizeAllObjects(); return 0; }, true, "20,10,11 2,1"},
    {"union", [] { return SelectAndRun({&JunctionRoad("Park"), &JunctionRoad("Park", 1)}, [] { ApplyBooleanOperation(boUnion); }); }, true},
    {"merge", [] { return SelectAndRun({&JunctionRoad("East"), &JunctionRoad("East", 1)}, MergeSelectedPolylines); }, true, "52,51,53 11,13"},
    {"join", [] { return SelectAndRun({&JunctionRoad("East"), &JunctionRoad("East", 1)}, JoinSelectedObjects); }, true, "52,51,53 11,13"},
    {"merge a loop", [] { return SelectAndRun({&JunctionRoad("Stem"), &JunctionRoad("Branch")}, MergeSelectedPolylines); }, true, "4,2,9 3,3"},
    {"join a roundabout", [] { return SelectAndRun({&JunctionRoad("Ring"), &JunctionRoad("Side")}, JoinSelectedObjects); }, true, "12,10,20 1,1"},
    // These replace no road, but turn the passes of a road through its nodes around.
    {"reverse a roundabout", [] { return SelectAndRun({&JunctionRoad("Ring")}, ReverseSelectedPolylines); }, true, "12,10,20 1,2"},
    {"reverse loops", [] { return SelectAndRun({&JunctionRoad("Stem"), &JunctionRoad("Eight")}, ReverseSelectedPolylines); }, true, "30,31,34 5,5"},
};
// clang-format on

// Opens the sample as the document, with an empty history, and readies it for the command.
inline void OpenJunctions(const restriction_command_t& command) {
    ClearUndoRedo();
    g_Selection.clear();
    g_Map = LoadSampleMap("map/junctions.mp");
    command.prepare();
}
