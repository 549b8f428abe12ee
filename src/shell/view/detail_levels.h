// Which of the map's zoom levels the view shows: the one that the user chose, or the one that suits the scale.
#pragma once

#include <cstdint>
#include <string>

#include "core/rgn.h"

constexpr int kAutomaticLevel = -1;

int GetCurrentLevel();
// True when the level changed; the caller then redraws. A level that the map lacks is refused.
bool SetCurrentLevel(int level);
// The map has a level of that number.
bool IsMapLevel(int level);
// The level that the view draws at this scale.
int GetEffectiveLevel(float scale);
// For the status bar: " =Level2".
std::string FormatLevelStatus(float scale);

// Whether an element or origin on `level`, of an object with that end level, is drawn now.
bool IsLevelShown(int level, int end_level);

// The answers of IsLevelShown for as long as the scale and the levels stay, at the cost of a lookup.
class shown_levels_t {
public:
    shown_levels_t();

    bool Has(int level, int end_level) const { return first_shown_from_[level] <= std::max(level, end_level); }
    // Waypoints, tracks and routes show on every level.
    bool Shows(const rgn_t& object, uint8_t level) const { return Has(level, object.end_level) || object.IsGpsItem(); }

private:
    static constexpr int kLevelLimit = UINT8_MAX + 1;

    // For each level, the first shown one that is not more detailed; kLevelLimit when there is none.
    uint16_t first_shown_from_[kLevelLimit];
};
