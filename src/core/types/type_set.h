// Type sets: the vocabularies of the receiver families. A set gives each type code a name and a look, and answers the
// questions that depend on the family. The sets are filled at start-up and only read afterwards, from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/coordinates.h"
#include "core/map_header.h"
#include "core/rgn_kind.h"
#include "core/types/type_style.h"

struct rgn_element_t;
struct type_drawing_t;
struct type_set_t;

// What the records of a set are sorted by.
constexpr uint32_t TypeKey(uint16_t code, rgn_kind_t kind) {
    return uint32_t{kind} << 16 | code;
}

// One type, or a range of codes that mean the same.
struct rgn_type_t : label_style_t {
    uint16_t code = 0;  // The first of a range.
    rgn_kind_t kind = kPoint;
    bool generic = false;    // The record of all codes that the set does not know. Its kind means nothing.
    uint32_t range_end = 0;  // The key of the last code.
    const char* name = "";   // In English.
    std::string local_name;  // From a type-name file; empty without one.

    fill_style_t brush;
    line_style_t pen;
    line_style_t pen2;  // Drawn over the first.
    int icon = 0;       // A symbol_id_t; 0 for lines and polygons.

    const type_set_t* owner = nullptr;
    int index = 0;                            // In the owner's `types`.
    int image_index = 0;                      // In the owner's image list of this kind.
    const type_drawing_t* drawing = nullptr;  // Filled by the Windows side.

    uint32_t Key() const { return TypeKey(code, kind); }
};

// The bits of type_set_t::flags.
constexpr uint32_t kTypeSetHasAuthorship = 0x01;
constexpr uint32_t kTypeSetHasElevations = 0x02;

// A new one is the Null set before its record is added: it has no grid, and no object is anything special.
struct type_set_t {
    using predicate_t = bool (*)(const rgn_t& object);
    static bool Never(const rgn_t&) { return false; }

    const char* name = "Null";   // Stored in map files and settings.
    const char* title = "Null";  // Shown to the user.
    uint32_t flags = 0;
    // The generic record, then the others by key. No range encloses another record.
    std::vector<rgn_type_t> types;

    // The ground size in metres of one coordinate unit of a level.
    float (*GetUnitSize)(const map_levels_t& levels, size_t level) = [](const map_levels_t&, size_t) { return 0.0f; };
    // Moves the points onto the level's grid; false when there is no grid to snap to.
    bool (*SnapToGrid)(const map_levels_t& levels, size_t level, std::span<point_t> points) =
        [](const map_levels_t&, size_t, std::span<point_t>) { return false; };
    // The spacing in degrees of the nodes that SnapToGrid moves points to; 0 when it moves none.
    double (*GridStep)(const map_levels_t& levels, size_t level) = [](const map_levels_t&, size_t) { return 0.0; };

    predicate_t IsCity = Never;
    predicate_t IsElevationObject = Never;  // Its label is an elevation.
    predicate_t HasLabelElevation = Never;  // Its label may end in an elevation, after "~[0x1f]".
    predicate_t IsRoad = Never;
    predicate_t IsExit = Never;
    predicate_t IsBackground = Never;
    predicate_t IsIndexedPoi = Never;  // The receiver's search finds it.

    const rgn_type_t& Generic() const { return types.front(); }
    // The generic record for an unknown code.
    const rgn_type_t& FindType(uint16_t code, rgn_kind_t kind) const;

    // Where there is no grid, or g_OptionSnapToGrid is off, these change nothing.
    void RoundPoint(const map_levels_t& levels, size_t level, point_t& point) const;
    void RoundRect(const map_levels_t& levels, size_t level, rect_t& rect) const;
    // A point that lands on the one before it is removed.
    void RoundPoints(const map_levels_t& levels, size_t level, std::vector<point_t>& points) const;
    void RoundPoints(const map_levels_t& levels, size_t level, rgn_element_t& element) const;
};

extern type_set_t g_NullTypeSet;
extern type_set_t g_GarminTypeSet;
extern type_set_t g_HoluxTypeSet;
extern type_set_t g_RussaTypeSet;
extern type_set_t g_NavitelTypeSet;

// In the order in which they are offered to the user.
inline constexpr std::array g_TypeSets = {&g_NavitelTypeSet, &g_RussaTypeSet, &g_HoluxTypeSet, &g_GarminTypeSet,
                                          &g_NullTypeSet};

// "Point", "polyline" and "polygon" in the user's language, for messages.
inline std::array<const char*, kKindCount> g_TypeKindNames = {"", "", ""};

// Fills the sets and reads the type-name files. Once, before any map has an object.
void InitTypeSets();

// Ignores case; the Null set for an unknown name.
const type_set_t& FindTypeSet(std::string_view name);

// Gives the code in another set; the object keeps its kind.
using type_converter_t = uint16_t (*)(rgn_kind_t kind, uint16_t code);
// Null when there is none, as from a set to itself. From the Null set every code stays as it is.
type_converter_t FindTypeConversion(const type_set_t& from, const type_set_t& to);

bool IsGarminRoadType(uint16_t code);
bool IsNavitelRoadType(uint16_t code);
