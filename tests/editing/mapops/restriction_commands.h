// The commands that touch roads or their nodes, as they are run on the routable sample "map/junctions.mp" by the law
// of turn restrictions and by the compiler that judges it. The sample has each kind of node at which a road meets
// itself or another: a ring's closing node (10), a loop's return (2), a figure of eight's crossing (31), two roads
// between the same nodes (10 and 20), a road on two levels (41) and a plain junction (51).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "editing/attribute_actions.h"
#include "editing/generalize.h"
#include "editing/mapops/boolean_operation.h"
#include "editing/mapops/clean_up.h"
#include "editing/mapops/cut_map.h"
#include "editing/mapops/merge_objects.h"
#include "editing/mapops/rgn_levels.h"
#include "editing/node_actions.h"
#include "editing/point_actions.h"
#include "editing/undo.h"
#include "support/test_host.h"
#include "support/test_maps.h"

struct restriction_command_t {
    const char* name;
    void (*run)();
    // The command makes no node, so each restriction that stays keeps its traffic points.
    bool same_points;
    // A restriction that the document must save afterwards, with its roads.
    const char* kept = nullptr;
    // Readies the map, before the restrictions are counted.
    void (*prepare)() = [] {};
    const char* sample = "map/junctions.mp";
};

inline rgn_t& JunctionRoad(std::string_view label, int nth = 0) {
    for (rgn_t* object : LiveObjects(g_Map)) {
        if (object->label == label && nth-- == 0)
            return *object;
    }
    throw std::out_of_range(std::string(label));
}

inline void SelectAndRun(std::vector<rgn_t*> objects, void (*run)()) {
    g_Selection.clear();
    for (rgn_t* object : objects)
        g_Selection.push_back({object});
    run();
}

// The restrictions that the reports of the commands run since the boxes were emptied say went.
inline int ReportedRestrictions() {
    constexpr std::string_view kCount = "\n  turn restrictions = ";
    int count = 0;
    for (const std::string& report : g_TestHost.boxes) {
        if (const size_t at = report.find(kCount); at != report.npos)
            count += std::stoi(report.substr(at + kCount.size()));
    }
    return count;
}

inline constexpr char kViaRoads[] = "map/via_roads.mp";

// clang-format off
inline const restriction_command_t kRestrictionCommands[] = {
    {"remove duplicates", RemoveDuplicateObjects, true, "20,10,12 2,1"},
    // The road that stays is no road: the copy's restriction cannot go to it.
    {"remove a routable copy", RemoveDuplicateObjects, true, nullptr, [] {
        rgn_t& side = JunctionRoad("Side");
        side.elements[0].node_refs.clear();
        side.extra->road_id = kNoRoadId;
        g_Map.RefreshRGNodes(true);
    }},
    {"trim outside", [] { TrimMap({9.99f, 49.99f, 10.01f, 50.0115f}, false); }, false, "12,10,20 1,2"},
    {"trim inside", [] { TrimMap({9.99f, 50.015f, 10.01f, 50.025f}, true); }, false, "4,2,9 3,4"},
    {"slice", [] { SliceMap(0, 0.0015f, 0, 0.0015f); }, false},
    {"split levels", [] { SplitRgnLevels(); }, true, "40,41,43 9,10"},
    {"split and join levels", [] { SplitRgnLevels(); JoinRgnLevels(); }, true, "40,41,43 9,10"},
    {"generalise", [] { GeneralizeAllObjects(); }, true, "20,10,11 2,1"},
    {"union", [] { SelectAndRun({&JunctionRoad("Park"), &JunctionRoad("Park", 1)}, [] { ApplyBooleanOperation(boUnion); }); }, true},
    {"merge", [] { SelectAndRun({&JunctionRoad("East"), &JunctionRoad("East", 1)}, MergeSelectedPolylines); }, true, "52,51,53 11,13"},
    {"join", [] { SelectAndRun({&JunctionRoad("East"), &JunctionRoad("East", 1)}, JoinSelectedObjects); }, true, "52,51,53 11,13"},
    {"merge a loop", [] { SelectAndRun({&JunctionRoad("Stem"), &JunctionRoad("Branch")}, MergeSelectedPolylines); }, true, "4,2,9 3,3"},
    {"join a roundabout", [] { SelectAndRun({&JunctionRoad("Ring"), &JunctionRoad("Side")}, JoinSelectedObjects); }, true, "12,10,20 1,1"},
    // These replace no road, but turn the passes of a road through its nodes around.
    {"reverse a roundabout", [] { SelectAndRun({&JunctionRoad("Ring")}, ReverseSelectedPolylines); }, true, "12,10,20 1,2"},
    {"reverse loops", [] { SelectAndRun({&JunctionRoad("Stem"), &JunctionRoad("Eight")}, ReverseSelectedPolylines); }, true, "30,31,34 5,5"},
    // At each kind of node: Disconnect frees every pass of each road there, Delete vertex one pass of one road.
    {"disconnect a ring's closing node", [] { DisconnectNodes(JunctionRoad("Ring"), 0, 0); }, true, "52,51,53 12,13"},
    {"disconnect a loop's return", [] { DisconnectNodes(JunctionRoad("Stem"), 0, 4); }, true, "12,10,20 1,2"},
    {"disconnect a figure of eight", [] { DisconnectNodes(JunctionRoad("Eight"), 0, 1); }, true, "4,2,9 3,4"},
    {"disconnect two roads between two nodes", [] { DisconnectNodes(JunctionRoad("Side"), 0, 2); }, true, "33,31,35 5,6"},
    {"disconnect a road on two levels", [] { DisconnectNodes(JunctionRoad("Avenue"), 0, 1); }, true, "4,2,9 3,4"},
    {"disconnect a junction", [] { DisconnectNodes(JunctionRoad("East"), 0, 1); }, true, "40,41,43 9,10"},
    {"delete a ring's start", [] { DeletePoint(JunctionRoad("Ring"), 0, 0); }, true, "12,10,20 1,2"},
    {"delete a ring's end", [] { DeletePoint(JunctionRoad("Ring"), 0, 3); }, true, "20,10,11 2,1"},
    {"delete a loop's first pass", [] { DeletePoint(JunctionRoad("Stem"), 0, 1); }, true, "4,2,9 3,4"},
    {"delete a loop's return", [] { DeletePoint(JunctionRoad("Stem"), 0, 4); }, true, "9,2,3 4,3"},
    {"delete a figure of eight's first pass", [] { DeletePoint(JunctionRoad("Eight"), 0, 1); }, true, "33,31,35 5,6"},
    {"delete a figure of eight's second pass", [] { DeletePoint(JunctionRoad("Eight"), 0, 4); }, true, "12,10,20 1,2"},
    {"delete the end of one of two roads", [] { DeletePoint(JunctionRoad("Side"), 0, 2); }, true, "20,10,12 8,1"},
    {"delete a vertex of a road on two levels", [] { DeletePoint(JunctionRoad("Avenue"), 0, 1); }, true, "52,51,53 12,13"},
    {"delete a vertex at a junction", [] { DeletePoint(JunctionRoad("North"), 0, 0); }, true, "40,41,43 9,10"},
    {"add a vertex", [] { AddPoint(JunctionRoad("Eight"), 0, 3, {10.0015f, 50.022f}); }, true, "30,31,34 5,5"},
    {"delete a ring", [] { DeleteObject(JunctionRoad("Ring")); }, true, "4,2,9 3,4"},
    {"delete a loop", [] { DeleteObject(JunctionRoad("Stem")); }, true, "33,31,35 5,6"},
    {"delete a figure of eight", [] { DeleteObject(JunctionRoad("Eight")); }, true, "9,2,3 4,3"},
    {"delete one of two roads", [] { DeleteObject(JunctionRoad("Side", 1)); }, true, "12,10,20 1,2"},
    {"delete a road on two levels", [] { DeleteObject(JunctionRoad("Avenue")); }, true, "12,10,20 1,2"},
    {"delete a road at a junction", [] { DeleteObject(JunctionRoad("North")); }, true, "12,10,20 1,2"},
    {"split a loop at its return", [] { SplitPolyline(JunctionRoad("Stem"), 0, 3); }, false, "12,10,20 1,2"},
    {"split a figure of eight", [] { SplitPolyline(JunctionRoad("Eight"), 0, 2); }, false, "12,10,20 1,2"},
    {"remove routing nodes", RemoveRGNodes, true},
    // A via road, which carries the traffic from one node of a restriction to the other.
    {"delete a via road", [] { DeleteObject(JunctionRoad("Link")); }, true, nullptr, [] {}, kViaRoads},
    {"delete a via road's last road", [] { DeleteObject(JunctionRoad("North")); }, true, "701,702,704 8,82", [] {}, kViaRoads},
    {"delete a road beside a via road", [] { DeleteObject(JunctionRoad("Yard")); }, true, "709,701,702,703 81,8,80", [] {}, kViaRoads},
    {"disconnect a via road's start", [] { DisconnectNodes(JunctionRoad("West"), 0, 1); }, true, nullptr, [] {}, kViaRoads},
    {"disconnect a via road's end", [] { DisconnectNodes(JunctionRoad("Link"), 0, 1); }, true, nullptr, [] {}, kViaRoads},
    {"add a vertex to a via road", [] { AddPoint(JunctionRoad("Link"), 0, 0, {10.0015f, 51.0001f}); }, true, "709,701,702,703 81,8,80", [] {}, kViaRoads},
    {"split a via road", [] { AddPoint(JunctionRoad("Link"), 0, 0, {10.0015f, 51.0f}); SplitPolyline(JunctionRoad("Link"), 0, 1); }, false, "710,702,704 85,82", [] {}, kViaRoads},
    {"reverse a via road", [] { SelectAndRun({&JunctionRoad("Link")}, ReverseSelectedPolylines); }, true, "709,701,702,703 81,8,80", [] {}, kViaRoads},
    {"generalise via roads", GeneralizeAllObjects, true, "709,701,702,703 81,8,80", [] {}, kViaRoads},
    {"split the levels of via roads", SplitRgnLevels, true, "709,701,702,703 81,8,80", [] {}, kViaRoads},
};
// clang-format on

// Opens the sample as the document, with an empty history and no report, and readies it for the command.
inline void OpenJunctions(const restriction_command_t& command) {
    ClearUndoRedo();
    g_Selection.clear();
    g_TestHost.boxes.clear();
    g_Map = LoadSampleMap(command.sample);
    command.prepare();
}
