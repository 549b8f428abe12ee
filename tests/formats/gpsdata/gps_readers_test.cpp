#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "core/types/type_set.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_items.h"
#include "formats/gpsdata/pcx5.h"
#include "support/device_images.h"
#include "support/gps_files.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

map_t LoadGpsSample(const std::string& name) {
    return LoadSampleMap("gpsdata/" + name);
}

std::string Described(map_t map) {
    return DescribeGpsItems(map);
}

template <typename Record>
const Record& InfoOf(map_t& map, std::string_view label) {
    return *GpsInfo<Record>(ObjectLabelled(map, label));
}

const std::string kWalkWaypoints =
    "W Ворота|Место сбора|55.7512,37.6187|156|5.8.2006 07:00:00\n"
    "W Родник|Вода|55.7600,37.6400|143|5.8.2006 07:30:00\n"
    "W Camp|Tents & fire|55.7725,37.6550|171|5.8.2006 08:15:00\n"
    "W SW Pit|SW Pit|-33.4500,-70.6625|-10|\n"
    "W Bare|Bare|55.7800,37.6000||\n";
const std::string kWalkRoute = "R Маршрут 1||Ворота;Родник;Camp;\n";
const std::string kMorning = "||5|55.7600,37.6400|143|5.8.2006 07:30:00\n";
const std::string kEvening = "||4|55.7755,37.6495|178|6.8.2006 00:04:10\n";

TEST(GpsReaders, ReadWhatGpsbabelWrote) {
    const std::string gdb = kWalkWaypoints + kWalkRoute + "T Утро" + kMorning + "T Evening" + kEvening;
    const std::pair<const char*, std::string> cases[] = {
        {"walk-v1.gdb", gdb},
        {"walk-v2.gdb", gdb},
        {"walk.wpt", kWalkWaypoints},
        {"walk.plt", "T Утро" + kMorning + "T Утро" + kEvening},
    };
    for (const auto& [sample, items] : cases)
        EXPECT_EQ(Described(LoadGpsSample(sample)), items) << sample;
    EXPECT_TRUE(Described(LoadGpsSample("walk.rte")).ends_with(kWalkRoute));
    EXPECT_PRED2(Contains, Described(LoadGpsSample("walk.wpo")), "W Родник|Вода|55.7600,37.6400||5.8.2006 07:30:00\n");
    EXPECT_EQ(GetLogWarningCount(), 0u) << GetLogText();

    map_t map = LoadGpsSample("walk-v2.gdb");
    EXPECT_EQ(InfoOf<waypoint_info_t>(map, "Camp").link, "http://example.org/camp");
    EXPECT_TRUE(InfoOf<track_info_t>(map, "Утро").hidden);
    map = LoadGpsSample("walk.plt");
    EXPECT_EQ(InfoOf<track_info_t>(map, "Утро").color, 255u);
    EXPECT_EQ(InfoOf<track_info_t>(map, "Утро").line_width, 2);
}

TEST(GpsReaders, ReadFilesBuiltFieldByField) {
    const std::string track = "T Утро||3|-33.5000,-70.5000|102|5.8.2006 12:00:02\n";
    const std::pair<const char*, std::string> cases[] = {
        {"made-34.trk", track},
        {"made-36.trk", track},
        {"made.mps", "W Ключ|Вода|55.7500,37.5000|150|\n" + track},
        {"made-mapsend.wpt", "W Ключ|Вода|55.7500,37.5000|150|\nW Pit||-33.5000,-70.5000|150|\nR Way||Pit;-;\n"},
        {"made-pcx5.wpt",
         "W Ключ|Вода|55.7500,37.5000|150|5.8.2006 12:00:00\n"
         "W Pit|7 m deep|-33.5000,-70.5000||31.12.1995 23:59:59\nR Way||Ключ;Pit;\n" +
             track},
    };
    for (const auto& [sample, items] : cases)
        EXPECT_EQ(Described(LoadGpsSample(sample)), items) << sample;
    EXPECT_EQ(GetLogWarningCount(), 1u) << "the bad PCX5 waypoint: " << GetLogText();

    map_t map = LoadGpsSample("made-pcx5.wpt");
    EXPECT_EQ(InfoOf<waypoint_info_t>(map, "Ключ").proximity, 150);
    map = LoadGpsSample("made-mapsend.wpt");
    EXPECT_EQ(InfoOf<waypoint_info_t>(map, "Ключ").display, waypoint_display_t::kHidden);
    map = LoadGpsSample("made-34.trk");
    const double time = *InfoOf<track_info_t>(map, "Утро").point_data[0].time;
    EXPECT_EQ(ToCalendarTime(time, time_precision_t::kMilliseconds)->millisecond, 250);
}

TEST(MapSendLoader, TellsTheLayoutOfThePointsFromThePointsThemselves) {
    // Four points, the first not valid: 29 bytes each in the one file, 33 in the other.
    const std::string compact = ReadTestFile(SamplePath("gpsdata/made-34.trk"));
    const std::string padded = ReadTestFile(SamplePath("gpsdata/made-36.trk"));
    const auto first_point_alone = [](const std::string& file, size_t point_size) {
        constexpr size_t kPoints = 27;
        return file.substr(0, kPoints - 4) + std::string("\1\0\0\0", 4) + file.substr(kPoints + point_size, point_size);
    };
    const std::string all = "T Утро||3|-33.5000,-70.5000|102|5.8.2006 12:00:02\n";
    const std::string two = "T Утро||2|55.7600,37.6000|101|5.8.2006 12:00:01\n";
    const std::string one = "T Утро||1|55.7500,37.5000|100|5.8.2006 12:00:00\n";
    const struct {
        std::string file;
        std::string items;
        const char* warning;
    } cases[] = {
        {compact + "\r\n", all, nullptr},
        {compact + std::string(4, '\0'), all, nullptr},
        {compact + std::string(40, '\0'), all, nullptr},
        {padded + "\n", all, nullptr},
        {first_point_alone(compact, 29) + "\r\n", one, nullptr},
        {first_point_alone(padded, 33) + "\r\n", one, nullptr},
        // Still long enough for all of its points without their padding.
        {padded.substr(0, padded.size() - 13), two, "it holds 3 of the 4 track points"},
        {compact.substr(0, compact.size() - 10), two, "it holds 3 of the 4 track points"},
    };
    for (const auto& [file, items, warning] : cases) {
        EXPECT_EQ(Described(LoadAs("mapsend-trk", file)), items) << file.size() << " bytes";
        EXPECT_EQ(Contains(GetLogText(), "The file is damaged"), warning != nullptr) << GetLogText();
        if (warning) {
            EXPECT_PRED2(Contains, GetLogText(), warning);
        }
    }
}

TEST(MpsLoader, TypesItsWaypointsAndJoinsInstalledProducts) {
    g_TestHost.map_products[7] = SamplePath("map/70000002.img");
    map_t map = LoadGpsSample("made.mps");
    EXPECT_FALSE(ObjectLabelled(map, "High Street").IsGpsItem());
    EXPECT_TRUE(map.no_header);
    EXPECT_STREQ(ObjectLabelled(map, "Ключ").GetType()->name, "Gas station");
    EXPECT_EQ(InfoOf<waypoint_info_t>(map, "Ключ").depth, 3);
    EXPECT_EQ(InfoOf<track_info_t>(map, "Утро").color, Rgb(255, 0, 0));

    g_TestHost.map_products[7] = SamplePath("map/missing.img");
    LoadGpsSample("made.mps");
    EXPECT_PRED2(Contains, GetLogText(), "Can't load the img file");
}

TEST(GpsReaders, ReadTheReceiversImagesInLocalTime) {
    g_TestHost.time_zone_bias = -180;
    const std::string track = "T Утро|Вода|3|-33.5000,-70.5000|";
    const std::string waypoints =
        "W Ключ|Вода|55.7500,37.5000||5.8.2006 09:00:00\nW Pit||-33.5000,-70.5000||\nR Way||Pit;Ключ;\n";
    const std::pair<const char*, std::string> cases[] = {
        {"holux-trk", track + "|\n"},
        {"holux-tkl", track + "|\n"},
        {"alan-tlg", track + "|\n"},
        {"alan-trl", track + "102|\n"},
        {"alan-trl-3cf", track + "102|5.8.2006 21:01:02\n"},  // Just after the receiver's midnight.
        {"holux-wpo", waypoints},
        {"holux-wpt", waypoints},
        {"alan-wpr", waypoints},
        {"alan-wrt", waypoints},
    };
    for (const auto& [format, items] : cases)
        EXPECT_EQ(Described(LoadAs(format, DeviceImage(format))), items) << format;
    EXPECT_PRED2(Contains, GetLogText(), "* Date: 05-08-2005\r\n* Time: 12:30:05");

    std::string low = DeviceImage("alan-trl");
    low.replace(226608 + 20004, 8, {"\x02\x00\x10\x00\x03\x00\x84\x03", 8});
    EXPECT_EQ(Described(LoadAs("alan-trl", low)), track + "1800|\n") << "small numbers are in the coarse units";
}

TEST(Pcx5Loader, DoesNotTakeMinutesAndSecondsForMinutes) {
    map_t map;
    CPCX5Loader loader;
    EXPECT_EQ(map.Load("H  COORDINATE SYSTEM\nU  LAT LON DMS\n", "a.wpt", loader), load_result_t::kFailed);
    EXPECT_PRED2(Contains, GetLogText(), "Unsupported units format!");
}

TEST(OziLoaders, ShiftOtherDatumsAndSkipBadLines) {
    const auto load = [](const std::string& datum) {
        return Described(
            LoadAs("ozi-wpt", "OziExplorer CE Waypoint File\n" + datum + "\n\n\n1,a\xD1 b ,55.75,37.5\n2,c,x\n"));
    };
    EXPECT_EQ(load("WGS 84"), "W a, b||55.7500,37.5000||\n");
    EXPECT_PRED2(Contains, GetLogText(), "(offset 39h): Unexpected format of waypoint data.");
    EXPECT_EQ(load("Pulkovo 1942 (2)"), "W a, b||55.7500,37.4981||\n");
    EXPECT_EQ(load("Flat, earth"), load("WGS 84"));
    EXPECT_PRED2(Contains, GetLogText(), "Some unsupported datum is used: 'Flat'.");
}

// A comment counts when a comma closes it, and the last line of a file may end there.
TEST(OziLoaders, ReadACommentThatEndsTheFile) {
    const std::string head = "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\n\r\n";
    const std::string line = "1,Pit,55.75,37.5,,0,1,3,0,65535,Deep well,";
    for (const char* end : {"\r\n", ""})
        EXPECT_EQ(Described(LoadAs("ozi-wpt", head + line + end)), "W Pit|Deep well|55.7500,37.5000||\n") << end;
    EXPECT_EQ(Described(LoadAs("ozi-wpt", head + line.substr(0, line.size() - 1))), "W Pit||55.7500,37.5000||\n");

    const std::string route =
        "OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\n\r\nR,0,Way,,\r\n"
        "W,0,1,0,Top,55.76,37.5, ,0,1,3,0,65535,,\r\nW,0,2,1,Pit,55.75,37.5, ,0,1,3,0,65535,Deep well,";
    EXPECT_PRED2(Contains, Described(LoadAs("ozi-rte", route)), "W Pit|Deep well|55.7500,37.5000||\nR Way||Top;Pit;\n");
}

// A GPX 1.1 <link> is the link that a GPX 1.0 <url> is, on waypoints, tracks and routes alike.
TEST(GpxLoader, ReadsTheLinksOfBothVersions) {
    map_t map = LoadAs("topografix-gpx", R"(<?xml version="1.0"?><gpx version="1.1">
        <wpt lat="1" lon="2"><name>a</name><link href="http://a.example/1"><text>first</text></link>
            <link href="http://a.example/2"/></wpt>
        <wpt lat="1" lon="3"><name>b</name><url>http://b.example</url></wpt>
        <wpt lat="1" lon="4"><name>c</name><link><text>no address</text></link></wpt>
        <trk><name>t</name><link href="http://t.example"/><trkseg><trkpt lat="1" lon="2"/></trkseg></trk>
        <rte><name>r</name><link href="http://r.example"/><rtept lat="1" lon="2"/><rtept lat="2" lon="2"/></rte>
        </gpx>)");
    std::vector<std::string> links;
    VisitGpsItems(map, {.waypoint = [&](const exported_waypoint_t& item) { links.emplace_back(item.info.link); },
                        .segment = [&](const exported_segment_t& item) { links.emplace_back(item.info.link); },
                        .route = [&](const exported_route_t& item) { links.emplace_back(item.info.link); }});
    // The route's points are waypoints too, without links.
    const std::vector<std::string> expected = {"http://a.example/1", "http://b.example", "", "", "",
                                               "http://t.example",   "http://r.example"};
    EXPECT_EQ(links, expected);
}

// Each segment is a track of its own under the track's texts, and every point keeps what it recorded: here the later
// segments alone have details, and a second trip through an export changes nothing.
TEST(GpxLoader, GivesEverySegmentATrackWithItsOwnDetails) {
    map_t map = LoadAs("topografix-gpx", R"(<?xml version="1.0"?><gpx><trk><NAME>t</NAME><desc>ride</desc><url>u</url>
        <trkseg><trkpt lat="1" lon="2"/><trkpt lat="1" lon="0"/></trkseg>
        <trkseg><trkpt lat="3" lon="4"><time>2006-08-05T07:00:59.005Z</time><speed>10</speed><ele>high</ele>
                <pdop>2.5</pdop></trkpt>
                <trkpt lat="3" lon="5"><ele>7</ele><time>2006-08-05T07:00:00+03:00</time></trkpt></trkseg>
        <trkseg><trkpt lat="5" lon="6"><ele>-5</ele><time>2006-08-05T08:00:00Z</time></trkpt></trkseg></trk>
        <trk><name>next</name><trkseg><trkpt lat="7" lon="8"><ele>9</ele></trkpt></trkseg></trk></gpx>)");
    const std::string items =
        "T t|ride|2|1.0000,-0.0000||\nT t|ride|2|3.0000,5.0000|7|\nT t|ride|1|5.0000,6.0000|-5|5.8.2006 08:00:00\n"
        "T next||1|7.0000,8.0000|9|\n";
    EXPECT_EQ(DescribeGpsItems(map), items);
    EXPECT_PRED2(Contains, GetLogText(),
                 "Failed to read trackpoint elevation.\r\nWARNING: Failed to read trackpoint time.");

    const double eight = *ToOleDate({.year = 2006, .month = 8, .day = 5, .hour = 8});
    const std::vector<track_point_info_t> details[] = {
        {{}, {}},
        {{.time = eight - (3600 - 59.005) / kSecondsPerDay, .speed = 36, .dop = 2.5f, .has_milliseconds = true},
         {.altitude = 7}},
        {{.time = eight, .altitude = -5}},
        {{.altitude = 9}}};
    for (int trip = 0; trip < 2; ++trip) {
        ASSERT_EQ(map.objects[kPolyline].size(), std::size(details));
        for (const std::vector<track_point_info_t>* expected = details; const rgn_t& track : map.objects[kPolyline]) {
            ASSERT_EQ(track.elements.size(), 1u);
            EXPECT_EQ(track.elements[0].points.size(), expected->size());
            const track_info_t& info = *GpsInfo<track_info_t>(track);
            EXPECT_EQ(info.link, expected == details + 3 ? "" : "u");
            ASSERT_EQ(info.point_data.size(), expected->size());
            for (size_t i = 0; i < expected->size(); ++i) {
                // Within a tenth of a millisecond, which is what a time keeps.
                track_point_info_t data = info.point_data[i];
                const track_point_info_t& want = (*expected)[i];
                if (data.time && want.time && std::abs(*data.time - *want.time) < 1e-4 / kSecondsPerDay)
                    data.time = want.time;
                EXPECT_EQ(data, want) << "trip " << trip << ", point " << i;
            }
            ++expected;
        }
        map = LoadAs("topografix-gpx", ExportAs("topografix-gpx", map));
        EXPECT_EQ(DescribeGpsItems(map), items) << "trip " << trip + 1;
    }
}

// A segment that keeps no point makes no track, so that a track's details are those of its points; a track with no
// point at all stays as one empty element. A route that has no length is dropped with a warning that names it at its
// own place, and its route points stay waypoints.
TEST(GpxLoader, AddsNoEmptySegmentAndNamesWhatItDrops) {
    const std::string file = R"(<?xml version="1.0"?>
<gpx><trk><name>t</name><trkseg><trkpt lat="nan" lon="nan"><ele>1</ele></trkpt></trkseg><trkseg/>
<trkseg><trkpt lat="1" lon="2"><ele>5</ele><time>2006-08-05T07:00:00Z</time></trkpt><trkpt lat="nan" lon="3"/>
<trkpt lat="1.5" lon="2"><ele>6</ele></trkpt></trkseg><trkseg></trkseg>
<trkseg><trkpt lat="3" lon="4"><ele>7</ele></trkpt></trkseg></trk>
<trk><name>empty</name><trkseg><trkpt lat="nan" lon="nan"/></trkseg></trk>
<trk><trkseg/></trk>
<trk><name>one</name><trkseg><trkpt lat="5" lon="5"/></trkseg></trk>
<rte><name>r</name><rtept lat="1" lon="1"><name>a</name></rtept><rtept lat="nan" lon="1"><name>x</name></rtept></rte>
<rte><rtept lat="1" lon="1"><name>b</name></rtept><rtept lat="1" lon="1"><name>c</name></rtept></rte>
<rte><name>kept</name><rtept lat="1" lon="1"><name>d</name></rtept><rtept lat="2" lon="2"><name>e</name></rtept></rte>
<rte/></gpx>)";
    map_t map = LoadAs("topografix-gpx", file);
    ASSERT_EQ(ObjectLabelled(map, "t").elements.size(), 1u);
    const std::vector<track_point_info_t>& details = InfoOf<track_info_t>(map, "t").point_data;
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].altitude, 5);
    EXPECT_TRUE(details[0].time);

    EXPECT_EQ(DescribeGpsItems(map),
              "W a||1.0000,1.0000||\nW b||1.0000,1.0000||\nW c||1.0000,1.0000||\nW d||1.0000,1.0000||\n"
              "W e||2.0000,2.0000||\nT t||2|1.5000,2.0000|6|\nT t||1|3.0000,4.0000|7|\nT empty||0|\nT ||0|\n"
              "T one||1|5.0000,5.0000||\nR kept||d;e;\n");
    const auto offset_of = [&](size_t nth, std::string_view tag) {
        size_t at = file.find(tag);
        while (nth-- > 0)
            at = file.find(tag, at + 1);
        return at;
    };
    const std::string log = GetLogText();
    const struct {
        size_t offset;
        const char* warning;
    } dropped[] = {{offset_of(0, "<rte>"), "Route 'r' has 1 point(s) and no length."},
                   {offset_of(1, "<rte>"), "Route 2 has 2 point(s) and no length."},
                   {offset_of(0, "<rte/>"), "Route 4 has 0 point(s) and no length."}};
    for (const auto& [offset, warning] : dropped)
        EXPECT_PRED2(Contains, log, Format("WARNING (offset %zXh): %s It will be ignored.", offset, warning));
    EXPECT_FALSE(Contains(log, "offset 0h")) << log;
}

// A point off the earth, or one whose position is not all a number, is left out with a warning at its place, and a
// detail that is not all a number with its own warning: the file loads as one without them.
TEST(GpxLoader, LeavesOutWhatItCannotReadWhole) {
    enum { kWaypoint, kTrackPoint, kRoutePoint };
    const auto gpx = [](int slot, std::string_view element) {
        std::string items[] = {R"(<wpt lat="55.1" lon="37.1"><name>w</name></wpt>)",
                               R"(<trkpt lat="55.2" lon="37.2"><ele>5</ele></trkpt>)",
                               R"(<rtept lat="55.3" lon="37.3"><name>b</name></rtept>)"};
        items[slot] = element;
        return "<?xml version=\"1.0\"?>\n<gpx>\n" + items[kWaypoint] +
               "\n<trk><name>t</name><trkseg><trkpt lat=\"55\" lon=\"37\"/>\n" + items[kTrackPoint] +
               "</trkseg></trk>\n<rte><name>r</name><rtept lat=\"55\" lon=\"37\"><name>a</name></rtept>\n" +
               items[kRoutePoint] + "</rte>\n</gpx>";
    };
    const struct {
        int slot;
        const char* bad;
        const char* loads_as;
        const char* warning;
    } cases[] = {
        {kWaypoint, R"(<wpt lat="95" lon="37.5"><name>w</name></wpt>)", "",
         "Point (37.5, 95) is not on the earth. It will be ignored."},
        {kTrackPoint, R"(<trkpt lat="55.2" lon="400"><ele>5</ele></trkpt>)", "",
         "Point (400, 55.2) is not on the earth. It will be ignored."},
        {kRoutePoint, R"(<rtept lat="-90.5" lon="37.3"><name>b</name></rtept>)", "",
         "Point (37.3, -90.5) is not on the earth. It will be ignored."},
        {kWaypoint, R"(<wpt lat="5.5764e1" lon="37.1"><name>w</name></wpt>)", "",
         "Latitude value is expected. The point will be ignored."},
        {kTrackPoint, R"(<trkpt lat="55.2" lon="1e+308"><ele>5</ele></trkpt>)", "",
         "Longitude value is expected. The point will be ignored."},
        {kRoutePoint, R"(<rtept lon="37.3"><name>b</name></rtept>)", "",
         "Latitude value is expected. The point will be ignored."},
        {kWaypoint, R"(<wpt lat="55.1" lon="37.1"><name>w</name><ele>1.5e2</ele></wpt>)",
         R"(<wpt lat="55.1" lon="37.1"><name>w</name></wpt>)", "WARNING: Failed to read waypoint elevation."},
        {kTrackPoint, R"(<trkpt lat="55.2" lon="37.2"><ele>5</ele><time>2006-08-05T07:00:00Z0</time></trkpt>)",
         R"(<trkpt lat="55.2" lon="37.2"><ele>5</ele></trkpt>)", "WARNING: Failed to read trackpoint time."},
        {kRoutePoint, R"(<rtept lat="55.3" lon="37.3"><name>b</name><ele>1e3</ele></rtept>)",
         R"(<rtept lat="55.3" lon="37.3"><name>b</name></rtept>)", "WARNING: Failed to read routepoint elevation."},
    };
    for (const auto& [slot, bad, loads_as, warning] : cases) {
        const std::string expected = Described(LoadAs("topografix-gpx", gpx(slot, loads_as)));
        const std::string file = gpx(slot, bad);
        EXPECT_EQ(Described(LoadAs("topografix-gpx", file)), expected) << bad;
        const std::string place = *loads_as ? "" : Format("WARNING (offset %zXh): ", file.find(bad));
        EXPECT_PRED2(Contains, GetLogText(), place + warning) << bad;
    }
}

// A field that is not all a number is refused, and the line without a position; 1e3 would otherwise be read as 1.
TEST(OziLoaders, RefuseNumbersThatAreNotReadWhole) {
    const std::string wpt = "OziExplorer Waypoint File Version 1.0\r\nWGS 84\r\nReserved 2\r\n\r\n";
    const std::string plt =
        "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n\r\n"
        "0,2,255,t,0,0,0,255\r\n0\r\n55.76,37.6,1,10,0\r\n";
    const std::string rte = "OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\n\r\nR,0,r,,\r\n";
    const struct {
        const char* format;
        std::string file;
        const char* bad;
        const char* items;
        const char* warning;
    } cases[] = {
        {"ozi-wpt", wpt + "1,a,5.5764e1,37.5\r\n2,b,55.75,37.5\r\n", "1,a", "W b||55.7500,37.5000||\n",
         "Unexpected format of waypoint data."},
        {"ozi-wpt", wpt + "1,a,55.75,37.5,,0,1,3,0,65535,,0,0,0,1e3\r\n", "1e3", "W a||55.7500,37.5000||\n",
         "Field 15 does not hold a number that can be read. It will be ignored."},
        {"ozi-wpt", wpt + "1,a,55.75,37.5,3.8934e4\r\n", "3.8934e4", "W a||55.7500,37.5000||\n",
         "Field 5 does not hold a number that can be read. It will be ignored."},
        {"ozi-plt", plt + "55.75,1e+308,0,10,0\r\n", "55.75,1e", "T t||1|55.7600,37.6000|3|\n",
         "Unexpected format of trackpoint data."},
        {"ozi-plt", plt + "55.75,37.5,0,1e3,0\r\n", "1e3", "T t||2|55.7500,37.5000||\n",
         "Field 4 does not hold a number that can be read. It will be ignored."},
        {"ozi-rte", rte + "W,0,1,0,a,55.75,37.5, ,0,1,3,0,6.5e4,,\r\nW,0,2,1,b,55.76,37.5, ,0,1,3,0,65535,,\r\n",
         "6.5e4", "W a||55.7500,37.5000||\nW b||55.7600,37.5000||\nR r||a;b;\n",
         "Field 13 does not hold a number that can be read. It will be ignored."},
    };
    for (const auto& [format, file, bad, items, warning] : cases) {
        EXPECT_EQ(Described(LoadAs(format, file)), items) << bad;
        EXPECT_PRED2(Contains, GetLogText(), Format("WARNING (offset %zXh): %s", file.find(bad), warning)) << bad;
    }
}

TEST(GpsFiles, StayAttachedToATextMap) {
    map_t map = LoadSampleMap("map/town.mp");
    map_t walk = LoadGpsSample("walk.plt");
    const std::string items = DescribeGpsItems(walk);
    map.Merge(walk);
    const temp_folder_t folder;
    const std::string saved = SaveToText(map);
    EXPECT_FALSE(Contains(saved, "Утро"));
    EXPECT_EQ(Described(LoadTestMap(folder.Write("town.mp", saved))), items);
}

}  // namespace
