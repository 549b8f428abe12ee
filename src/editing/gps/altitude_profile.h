// The altitude of a track or route against the distance along it: the data, the part of it in view, and where its
// ticks and points lie in a plot of a given size.
#pragma once

#include <string>
#include <vector>

#include "core/rgn.h"

// The zoom and the scrolling of one direction, which runs as its scroll bar does: to the right, or down.
class profile_axis_t {
public:
    static constexpr int kScrollRange = 65000;
    static constexpr int kMaxZoomStep = 40;

    // Four steps double the zoom.
    void SetZoomStep(int step);
    void ScrollTo(int position);

    double Zoom() const { return zoom_; }
    // The fraction of the whole that lies before the view.
    double Start() const { return centre_ - 0.5 / zoom_; }
    int ScrollPage() const;
    int ScrollPosition() const;

private:
    void SetCentre(double centre);

    double centre_ = 0.5;
    double zoom_ = 1;
};

// Pixels count from the plot's lower left corner, to the right and up.
struct profile_pixel_t {
    int x;
    int y;

    bool operator==(const profile_pixel_t&) const = default;
};

struct profile_tick_t {
    int pixel;
    std::string label;

    bool operator==(const profile_tick_t&) const = default;
};

struct altitude_profile_t {
    struct sample_t {
        double distance;  // In degrees of latitude.
        float altitude;
    };

    std::vector<sample_t> samples;  // Of the points that have an altitude.
    double total_length = 0;
    double min_altitude = 0;
    double max_altitude = 0;
    profile_axis_t x;
    profile_axis_t y;

    // In the user's units. There are none along a direction in which the profile has no extent.
    std::vector<profile_tick_t> AltitudeTicks(int height) const;
    std::vector<profile_tick_t> DistanceTicks(int width) const;
    // Up to the first point beyond the right edge, without repeated pixels and those far outside.
    std::vector<profile_pixel_t> Curve(int width, int height) const;
};

// Whether at least two points have an altitude.
bool HasAltitudeProfile(const rgn_t& line);
altitude_profile_t BuildAltitudeProfile(const rgn_t& line);
