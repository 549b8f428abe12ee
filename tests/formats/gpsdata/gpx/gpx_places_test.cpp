#include "formats/gpsdata/gpx/gpx_places.h"

#include <gtest/gtest.h>

namespace {

std::string Utf16(std::string_view ascii) {
    std::string wide = "\xFF\xFE";
    for (const char c : ascii)
        wide += {c, '\0'};
    return wide;
}

// The offsets of the waypoints, track points, routes and route points, each "^" in the text marking one.
TEST(GpxPlaces, FindTheItemsThatTheReaderMeets) {
    const char* const cases[] = {
        "<?xml version='1.0'?><gpx>^<wpt lat='1'/><trk><trkseg>^<trkpt/>^<TrkPt></trkpt></trkseg></trk>"
        "^<RTE>^<rtept><name>a</name></rtept></RTE></gpx>",
        // Markup that holds tags, and tags that hold what looks like markup.
        "<!DOCTYPE gpx [<!ENTITY e '<wpt>'>]><gpx><!-- <wpt/> --><![CDATA[<wpt/>]]>^<wpt name='>' a=\"/>\"><wpt/>"
        "</wpt></gpx>",
        // Points elsewhere: outside a gpx element, in one of another case, and in its other children.
        "<wpt/><GPX><wpt/></GPX><gpx><metadata><wpt/></metadata><extensions><trkseg><trkpt/></trkseg></extensions>"
        "<trk><trkpt/></trk>^<wpt/></gpx><gpx>^<wpt/></gpx><rte/>",
    };
    for (const std::string_view text : cases) {
        std::string plain;
        std::vector<int32_t> marks;
        for (const char c : text) {
            if (c == '^')
                marks.push_back(static_cast<int32_t>(plain.size()));
            else
                plain += c;
        }
        const auto offsets = FindGpxItems(plain);
        std::vector<int32_t> found;
        for (const std::vector<int32_t>& kind : offsets)
            found.insert(found.end(), kind.begin(), kind.end());
        std::ranges::sort(found);
        EXPECT_EQ(found, marks) << text;

        std::vector<int32_t> wide;
        for (const std::vector<int32_t>& kind : FindGpxItems(Utf16(plain))) {
            for (const int32_t offset : kind)
                wide.push_back((offset - 2) / 2);
        }
        std::ranges::sort(wide);
        EXPECT_EQ(wide, marks) << "in UTF-16: " << text;
    }
    const auto kinds = FindGpxItems("<gpx><rte><rtept/></rte><trk><trkseg><trkpt/></trkseg></trk><wpt/></gpx>");
    EXPECT_EQ(kinds[kGpxWaypoint], std::vector<int32_t>{60});
    EXPECT_EQ(kinds[kGpxTrackPoint], std::vector<int32_t>{37});
    EXPECT_EQ(kinds[kGpxRoutePoint], std::vector<int32_t>{10});
    EXPECT_EQ(kinds[kGpxRoute], std::vector<int32_t>{5});
}

}  // namespace
