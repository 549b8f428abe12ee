// Maps for tests: loaded from the samples or from a few lines of text, and judged by what they save as.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/map.h"

// A Garmin map with 8-bit labels and levels of 24, 22, 20 and 18 bits.
constexpr std::string_view kTestHeader =
    "[IMG ID]\nID=1\nName=Test\nCodePage=1251\nLevels=4\nLevel0=24\nLevel1=22\nLevel2=20\nLevel3=18\n[END-IMG ID]\n";

// These load and validate as the program does, and fail the test when the load fails. Points keep the values of the
// file only while g_OptionSnapToGrid is off.
map_t LoadTestMap(const std::string& path);
// LoadSampleMap("map/town.mp").
map_t LoadSampleMap(std::string_view name);
// A whole text map.
map_t MapFromText(std::string_view text);
// Sections to follow kTestHeader: MapOfSections("[POI]\nType=0x2f06\nData0=(55,37)\n[END]\n").
map_t MapOfSections(std::string_view sections);

// The bytes of the saved text map.
std::string SaveToText(map_t& map);
// What is saved after the header, with LF for CR LF and without empty lines: the form that MapOfSections takes.
std::string SavedSections(map_t& map);

// The turn restrictions of a text map, each as "TraffPoints TraffRoads" ("12,10,20 1,2"), sorted. The traffic that one
// spares follows: "12,10,20 1,2 RestrParam=1,0,0,0,0,0,0,0".
std::vector<std::string> TurnsOf(std::string_view text);

// The live objects, in the order of their creation.
std::vector<rgn_t*> LiveObjects(map_t& map);
// The first live object with that label. Without one the test ends, and fails.
rgn_t& ObjectLabelled(map_t& map, std::string_view label);

// For EXPECT_PRED2, which then shows both texts.
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

inline size_t Occurrences(std::string_view text, std::string_view piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != text.npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}
