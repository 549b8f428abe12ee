// Removing from the whole map what is there twice, and the routing nodes.
#pragma once

struct removed_duplicates_t {
    int objects = 0;
    int elements = 0;
    int restrictions = 0;  // Those that no road took over.
};

// Of the objects, elements and origins that are equal in type, label and geometry, the first stays, and takes over the
// turn restrictions of the copies. One step of the history.
removed_duplicates_t FindAndDeleteDuplicates();
// Also redraws the map and reports the counts.
void RemoveDuplicateObjects();

// Redraws the map.
void RemoveRGNodes();
