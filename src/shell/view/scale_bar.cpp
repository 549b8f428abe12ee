#include "shell/view/scale_bar.h"

#include <span>

#include "core/host.h"
#include "core/numeric.h"
#include "core/units.h"
#include "resources/string_ids.h"

namespace {

constexpr float kMetresPerKilometre = 1000;
// A shorter bar is measured in feet.
constexpr double kMinMilesOnBar = 0.1999;

struct scale_preset_t {
    float length = 0;         // Of the bar; 0 for a separator.
    bool small_unit = false;  // Metres or feet rather than kilometres or miles.
};

constexpr bool kSmall = true;
constexpr scale_preset_t kSeparator;

// clang-format off
constexpr scale_preset_t kMetricPresets[] = {
    {10, kSmall}, {15, kSmall}, {20, kSmall}, {30, kSmall}, {50, kSmall}, {70, kSmall}, kSeparator,
    {100, kSmall}, {150, kSmall}, {200, kSmall}, {300, kSmall}, {500, kSmall}, {700, kSmall}, kSeparator,
    {1}, {1.5f}, {2}, {3}, {5}, {7}, kSeparator,
    {10}, {15}, {20}, {30}, {50}, {70}, kSeparator,
    {100}, {150}, {200}, {300}, {500}, {700}, kSeparator,
    {1000}, {1500}, {2000}, {3000}};

constexpr scale_preset_t kMilePresets[] = {
    {20, kSmall}, {30, kSmall}, {50, kSmall}, {80, kSmall}, kSeparator,
    {120, kSmall}, {200, kSmall}, {300, kSmall}, {500, kSmall}, {800, kSmall}, kSeparator,
    {0.2f}, {0.3f}, {0.5f}, {0.7f}, kSeparator,
    {1}, {1.5f}, {2.5f}, {4}, {7}, kSeparator,
    {10}, {15}, {25}, {40}, {70}, kSeparator,
    {100}, {150}, {250}, {400}, {700}, kSeparator,
    {1000}, {1500}};
// clang-format on

struct length_unit_t {
    const char* name;
    double metres;
};

bool IsMetric() {
    return g_DistanceUnit == distance_unit_t::kMetric;
}

length_unit_t BarUnit(bool small_unit) {
    if (!small_unit)
        return {GetDistanceUnit().name, GetDistanceUnit().size * kMetresPerKilometre};
    if (IsMetric())
        return {GetResString(IDS_UNIT_METRE), 1};
    return {GetResString(IDS_UNIT_FOOT), 1.0 / kFeetPerMetre};
}

std::span<const scale_preset_t> Presets() {
    if (IsMetric())
        return kMetricPresets;
    return kMilePresets;
}

const scale_preset_t* FindPreset(int index) {
    return index >= 0 && index < GetScalePresetCount() && Presets()[index].length != 0 ? &Presets()[index] : nullptr;
}

std::string FormatTenths(int tenths, const char* unit) {
    return tenths % 10 != 0 ? Format("%d.%d %s", tenths / 10, tenths % 10, unit) : Format("%d %s", tenths / 10, unit);
}

std::string FormatMetricBar(double metres) {
    const length_unit_t unit = BarUnit(metres < kMetresPerKilometre);
    // The extra hundredth rounds up a half that single precision left just short.
    return FormatTenths(RoundToInt((metres / unit.metres + 0.01) * 10), unit.name);
}

std::string FormatMileBar(double metres) {
    const length_unit_t unit = BarUnit(metres / BarUnit(false).metres < kMinMilesOnBar);
    const char* name = unit.name;
    const double length = metres / unit.metres;
    if (const int hundredths = RoundToInt(length * 100); hundredths < 100 && hundredths % 10 != 0)
        return Format("0.%02d %s", hundredths, name);
    return length < 9.99 ? FormatTenths(RoundToInt(length * 10), name) : Format("%d %s", RoundToInt(length), name);
}

}  // namespace

float ScaleBarLengthPx() {
    return static_cast<float>(BarUnit(false).metres * kMetricScaleBarPx / kMetresPerKilometre);
}

std::string FormatScaleBarText(float scale) {
    const float metres = scale * ScaleBarLengthPx();
    return IsMetric() ? FormatMetricBar(metres) : FormatMileBar(metres);
}

int GetScalePresetCount() {
    return static_cast<int>(Presets().size());
}

std::optional<std::string> GetScalePresetText(int index) {
    const scale_preset_t* preset = FindPreset(index);
    if (!preset)
        return std::nullopt;
    return Format("%g %s", preset->length, BarUnit(preset->small_unit).name);
}

std::optional<float> GetScalePresetScale(int index) {
    const scale_preset_t* preset = FindPreset(index);
    if (!preset)
        return std::nullopt;
    return static_cast<float>(preset->length * BarUnit(preset->small_unit).metres / ScaleBarLengthPx());
}
