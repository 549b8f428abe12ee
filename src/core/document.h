// The open document, its selection, and the lock that guards both.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/map.h"

struct file_type_t;

// The index of a selection item that stands for all of its object.
constexpr int kWholeObject = -1;

// One thing that is selected or was hit: an object, one of its elements or origins, an image or a height map.
struct selection_item_t {
    rgn_t* object = nullptr;
    int index = kWholeObject;
    point_t hit_point;
    image_t* image = nullptr;
    height_map_t* height_map = nullptr;

    bool IsEmpty() const { return !object && !image && !height_map; }
    // The same object or attachment, whichever piece of it.
    bool IsSameThing(const selection_item_t& other) const {
        return object == other.object && image == other.image && height_map == other.height_map;
    }
    bool IsSamePiece(const selection_item_t& other) const {
        return IsSameThing(other) && (!object || index == other.index);
    }
};

using selection_t = std::vector<selection_item_t>;

// Re-entrant. Held for the whole of an operation on g_Map or g_Selection: `const std::lock_guard lock(g_MapLock);`.
inline std::recursive_mutex g_MapLock;
extern map_t g_Map;
extern selection_t g_Selection;

// The document's full path; empty for a new map.
inline std::string g_DocumentPath;
// The saver of the format that the document came from or was last saved in; null when that format has none.
inline const file_type_t* g_DocumentFormat = nullptr;
inline bool g_MapModified = false;
// Waypoints, tracks or routes have been loaded.
inline std::atomic<bool> g_WtrDataLoaded = false;
// A load runs; most commands are refused meanwhile.
inline std::atomic<bool> g_Busy = false;
