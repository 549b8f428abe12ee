// The colours, pen widths and type set that the user chooses in the options sheet. Every getter reads the settings
// store: call it once for a redraw, not once for an object.
#pragma once

#include <algorithm>

#include "core/color.h"
#include "platform/settings.h"

struct type_set_t;

struct color_option_t {
    const char* setting;
    color_t standard;

    color_t Read() const { return ReadSettingInt(setting, static_cast<int>(standard)); }
    void Write(color_t color) const { WriteSettingInt(setting, static_cast<int>(color)); }
};

// In pixels. A width of 0 stands for the standard one.
struct width_option_t {
    static constexpr unsigned kMaxWidth = 10;

    const char* setting;
    int standard;

    int Read() const { return Limited(ReadSettingInt(setting, standard)); }
    void Write(unsigned width) const { WriteSettingInt(setting, Limited(width)); }
    int Limited(unsigned width) const { return width == 0 ? standard : static_cast<int>(std::min(width, kMaxWidth)); }
};

constexpr color_option_t kNewObjectColor{"Color_New", Rgb(128, 128, 128)};
constexpr color_option_t kBackgroundColor{"Color_BG", Rgb(255, 255, 255)};
constexpr color_option_t kTrackColor{"TrackColor", Rgb(128, 128, 128)};
constexpr color_option_t kRouteColor{"RouteColor", Rgb(0, 0, 255)};
constexpr width_option_t kNewObjectWidth{"Width_New", 1};
constexpr width_option_t kTrackWidth{"TrackWidth", 3};
constexpr width_option_t kRouteWidth{"RouteWidth", 3};

// The pen of an object that is being created.
color_t GetNewObjectColor();
int GetNewObjectWidth();
color_t GetBackgroundColor();
// For tracks without a colour of their own.
color_t GetTrackColor();
int GetTrackWidth();
color_t GetRouteColor();
int GetRouteWidth();

// Transparent polygons are hatched (true) or hollow.
bool GetTransparentPolygonFill();
void SetTransparentPolygonFill(bool hatched);

// The set of new maps; the Null set when the stored name is unknown.
const type_set_t& GetDefaultTypeSet();
void SetDefaultTypeSet(const type_set_t& type_set);
