// What waypoints, routes and tracks have beyond a map object's label (their name), comment (their description) and
// points. Times are OLE dates in UTC (core/ole_date.h), lengths are in metres, temperatures in degrees Celsius.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/color.h"
#include "core/fstring.h"
#include "core/wtr_base.h"

template <typename Record, wtr_kind_t Kind>
struct wtr_record_t : wtr_base_t {
    static constexpr wtr_kind_t kKind = Kind;

    wtr_record_t() : wtr_base_t(Kind) {}
    std::unique_ptr<wtr_base_t> Clone() const override {
        return std::make_unique<Record>(static_cast<const Record&>(*this));
    }
};

enum class waypoint_display_t : uint8_t { kSymbolAndName, kSymbolAndDescription, kSymbolOnly, kHidden };

struct waypoint_info_t : wtr_record_t<waypoint_info_t, wtr_kind_t::kWaypoint> {
    fstring link;
    fstring second_text;  // Only GDB files carry it.
    std::optional<double> time;
    std::optional<float> altitude;
    std::optional<float> proximity;
    std::optional<float> depth;
    std::optional<float> temperature;
    // The colour numbers of OziExplorer files.
    std::optional<int32_t> foreground_color;
    std::optional<int32_t> background_color;
    std::optional<uint16_t> symbol;  // Garmin's number.
    waypoint_display_t display = waypoint_display_t::kSymbolAndName;
};

struct route_info_t : wtr_record_t<route_info_t, wtr_kind_t::kRoute> {
    std::span<rgn_t*> WaypointRefs() override { return route_points; }

    fstring link;
    std::optional<double> time;
    std::optional<int32_t> color;  // The colour number of OziExplorer files.
    // Parallel to the points of the first element: the waypoint there, which is an object of the same map, or null
    // for a vertex that is only shape.
    std::vector<rgn_t*> route_points;
    bool auto_named = false;
};

struct track_point_info_t {
    std::optional<double> time;
    std::optional<float> altitude;
    std::optional<float> speed;  // In km/h.
    std::optional<float> depth;
    std::optional<float> temperature;
    std::optional<float> dop;       // The dilution of precision of the position.
    bool has_milliseconds = false;  // The fraction of the time's second means something.

    bool operator==(const track_point_info_t&) const = default;
};

struct track_info_t : wtr_record_t<track_info_t, wtr_kind_t::kTrack> {
    fstring link;
    std::optional<color_t> color;
    // Empty, or parallel to the points of the first element; the other elements have no such data.
    std::vector<track_point_info_t> point_data;
    std::optional<uint16_t> line_width;
    bool hidden = false;
};
