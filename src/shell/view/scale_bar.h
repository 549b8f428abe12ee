// The scale as the user sees it: the ground length of a reference bar in the current distance unit, and the preset
// scales of the Scale menu and the scale box.
#pragma once

#include <optional>
#include <string>

constexpr float kMetricScaleBarPx = 40;

float ScaleBarLengthPx();
// The ground length of the bar, such as "1.5 км".
std::string FormatScaleBarText(float scale);

int GetScalePresetCount();
// Both give nothing for a separator and for an index outside the table.
std::optional<std::string> GetScalePresetText(int index);
std::optional<float> GetScalePresetScale(int index);
