// The base of the records that make an object a waypoint, a route or a track (see formats/gpsdata).
#pragma once

#include <memory>
#include <span>

struct rgn_t;

enum class wtr_kind_t { kWaypoint, kRoute, kTrack };

struct wtr_base_t {
    explicit wtr_base_t(wtr_kind_t record_kind) : kind(record_kind) {}
    virtual ~wtr_base_t() = default;

    virtual std::unique_ptr<wtr_base_t> Clone() const = 0;
    // The record's pointers to waypoints of its map, which a copy of the map must point at its own.
    virtual std::span<rgn_t*> WaypointRefs() { return {}; }

    wtr_kind_t kind;
};
