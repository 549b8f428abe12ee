#include "editing/gps/altitude_profile.h"

#include "core/units.h"
#include "gps_test.h"

namespace {

using pixels_t = std::vector<profile_pixel_t>;
using ticks_t = std::vector<profile_tick_t>;

// From (0, 0) to the east.
altitude_profile_t Slope(float degrees, float from, float to) {
    return BuildAltitudeProfile(AddTrack({{0, 0}, {degrees, 0}}, {{.altitude = from}, {.altitude = to}}));
}

TEST(AltitudeProfile, JoinsTheRoutePointsThatHaveAnAltitude) {
    rgn_t& low = AddWaypoint("", 10);
    rgn_t& bare = AddWaypoint("", {});
    EXPECT_FALSE(HasAltitudeProfile(AddRoute({&low, &bare, nullptr})));
    const rgn_t& route = AddRoute({nullptr, &low, &bare, &AddWaypoint("", 30), nullptr});
    EXPECT_TRUE(HasAltitudeProfile(route));
    EXPECT_EQ(BuildAltitudeProfile(route).Curve(400, 100), (pixels_t{{100, 0}, {300, 100}}));
}

TEST(AltitudeProfile, TicksAreRoundValuesOfTheUsersUnits) {
    EXPECT_EQ(Slope(1, -30, 70).AltitudeTicks(200),
              (ticks_t{{10, "-25 м"}, {60, "0 м"}, {110, "25 м"}, {160, "50 м"}}));
    EXPECT_EQ(Slope(1, 0, 0.8f).AltitudeTicks(80)[1], (profile_tick_t{10, "0.10 м"}));
    EXPECT_EQ(Slope(0.1f, 0, 1).DistanceTicks(1000)[1], (profile_tick_t{225, "2.5 км"}));
    g_ElevationUnit = kFeet;
    EXPECT_EQ(Slope(1, 0, 100).AltitudeTicks(1000)[2].pixel, 305);
    g_ElevationUnit = kMetres;
}

TEST(AltitudeProfile, WithoutExtentLiesAtMidHeightOrAtTheLeftEdge) {
    EXPECT_EQ(Slope(1, 5, 5).Curve(400, 100), (pixels_t{{0, 50}, {400, 50}}));
    EXPECT_EQ(Slope(1, 5, 5).AltitudeTicks(100), ticks_t());
    EXPECT_EQ(Slope(0, 5, 6).Curve(400, 100), (pixels_t{{0, 0}, {0, 100}}));
    EXPECT_EQ(Slope(0, 5, 6).DistanceTicks(400), ticks_t());
}

TEST(AltitudeProfile, ZoomsAboutItsCentreAndNeverScrollsPastAnEnd) {
    altitude_profile_t profile = Slope(1, 0, 100);
    profile.x.SetZoomStep(4);
    profile.y.SetZoomStep(4);
    EXPECT_EQ(std::pair(profile.x.ScrollPage(), profile.x.ScrollPosition()), std::pair(32500, 16250));
    EXPECT_EQ(profile.Curve(400, 100), (pixels_t{{-200, -50}, {600, 150}}));
    profile.x.ScrollTo(99999);
    profile.y.ScrollTo(-5);
    EXPECT_EQ(profile.Curve(400, 100), (pixels_t{{-400, -100}, {400, 100}}));
    profile.x.SetZoomStep(0);
    profile.y.SetZoomStep(0);
    EXPECT_EQ(profile.Curve(400, 100), (pixels_t{{0, 0}, {400, 100}}));
    profile.x.SetZoomStep(40);
    EXPECT_EQ(profile.Curve(400, 100), pixels_t());
}

}  // namespace
