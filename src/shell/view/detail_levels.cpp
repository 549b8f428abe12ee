#include "shell/view/detail_levels.h"

#include "shell/view/view_transform.h"

namespace {

constexpr int kMostBits = 27;
// The coarsest scale at which a level is shown, by the bits that it has fewer than kMostBits.
constexpr float g_LevelScaleThresholds[] = {0,   0.75f, 2,   3,    7.5f, 12.5f, 30,    50,    75,
                                            200, 300,   750, 1250, 3000, 5000,  12500, 20000, 30000};
constexpr int kThresholdCount = std::size(g_LevelScaleThresholds);

std::atomic<int> g_CurrentLevel = kAutomaticLevel;

int BitsForScale(float scale) {
    const float* first = std::begin(g_LevelScaleThresholds);
    return kMostBits - static_cast<int>(std::lower_bound(first + 1, first + kThresholdCount, scale) - first);
}

float ScaleLimit(const map_level_t& level) {
    return g_LevelScaleThresholds[std::clamp(kMostBits - level.bits, 0, kThresholdCount - 1)];
}

int LevelCount() {
    return static_cast<int>(g_Map.levels.size());
}

struct level_choice_t {
    int level;
    const char* relation;  // Of the scale to the level's own.
};

// For a map of at least two levels.
level_choice_t ChooseLevel(float scale) {
    const int bits = BitsForScale(scale);
    if (g_Map.levels[0].bits < bits)
        return {0, "<"};
    for (int level = 0; level < LevelCount() - 1; ++level) {
        if (g_Map.levels[level].bits <= bits)
            return {level, " ="};
    }
    return {LevelCount() - 2, ">"};
}

// Whether the view shows what lies on just this level. The caller holds the lock.
bool IsSingleLevelShown(int level) {
    if (g_CurrentLevel != kAutomaticLevel)
        return level == g_CurrentLevel;
    const int count = LevelCount();
    if (count == 0)
        return true;
    if (level >= count - 1)
        return false;
    if (g_ViewScale > ScaleLimit(g_Map.levels[level]))
        return level == count - 2;
    return level == 0 || g_ViewScale > ScaleLimit(g_Map.levels[level - 1]);
}

}  // namespace

int GetCurrentLevel() {
    return g_CurrentLevel;
}

bool SetCurrentLevel(int level) {
    if (level == g_CurrentLevel)
        return false;
    {
        const std::lock_guard lock(g_MapLock);
        if (level >= kAutomaticLevel && level < LevelCount()) {
            g_CurrentLevel = level;
            return true;
        }
    }
    RebuildLevelsMenu();
    UpdateCommandUI();
    return false;
}

bool IsMapLevel(int level) {
    return 0 <= level && level < LevelCount();
}

int GetEffectiveLevel(float scale) {
    if (g_CurrentLevel != kAutomaticLevel)
        return g_CurrentLevel;
    const std::lock_guard lock(g_MapLock);
    return LevelCount() < 2 ? 0 : ChooseLevel(scale).level;
}

std::string FormatLevelStatus(float scale) {
    if (g_CurrentLevel != kAutomaticLevel)
        return Format(" *Level%d", g_CurrentLevel.load());
    const std::lock_guard lock(g_MapLock);
    if (LevelCount() < 2)
        return " No levels";
    const level_choice_t choice = ChooseLevel(scale);
    return Format("%sLevel%d", choice.relation, choice.level);
}

bool IsLevelShown(int level, int end_level) {
    const std::lock_guard lock(g_MapLock);
    for (int last = std::max(level, end_level); level <= last; ++level) {
        if (IsSingleLevelShown(level))
            return true;
    }
    return false;
}

shown_levels_t::shown_levels_t() {
    const std::lock_guard lock(g_MapLock);
    uint16_t first_shown = kLevelLimit;
    for (int level = kLevelLimit - 1; level >= 0; --level) {
        if (IsSingleLevelShown(level))
            first_shown = static_cast<uint16_t>(level);
        first_shown_from_[level] = first_shown;
    }
}
