#include <future>

#include "editing/gps/item_table.h"
#include "editing/gps/point_tables.h"
#include "gps_test.h"
#include "support/test_host.h"

namespace {

// The cells of a row, or the titles, without the position.
std::string Line(const CTextTable& table, std::optional<size_t> row = {}) {
    std::string line;
    for (size_t column = 0; column < table.Columns().size(); ++column) {
        const std::string title = table.Columns()[column].title;
        if (!row || title != "Position")
            line += (row ? table.Cell(*row, column) : title) + '|';
    }
    return line;
}

std::string Names(const CTextTable& table) {
    std::string names;
    for (size_t row = 0; row < table.RowCount(); ++row)
        names += table.Cell(row, 0);
    return names;
}

const std::vector<point_t> kEastward = {{37, 55}, {37.01f, 55}};

TEST(TrackStatistics, TakeTheSpeedFromTheTimesElseFromTheRecords) {
    const auto speed = [](std::vector<track_point_info_t> data) {
        const track_statistics_t figures = MeasureTrack(AddTrack(kEastward, std::move(data)));
        return figures.average_speed ? FormatSpeed(*figures.average_speed).text : "none";
    };
    EXPECT_EQ(speed({{.time = At(0), .speed = 5}, {.time = At(60)}}), "38.2");
    EXPECT_EQ(speed({{.time = At(60), .speed = 5}, {.time = At(0), .speed = 8}}), "6.5");
    EXPECT_EQ(speed({{.speed = 5}, {.time = At(0)}}), "5.0");
    EXPECT_EQ(speed({{}, {}}), "none");
    EXPECT_EQ(speed({}), "none");
}

TEST(TrackStatistics, ScaleTheAreaByTheTracksOwnLatitude) {
    const rgn_t& track = AddTrack({{0, 59}, {2, 59}, {2, 61}}, {});
    EXPECT_NEAR(MeasureTrack(track).SquareMetres(TrackXScale(track)) / kMetresPerDegree / kMetresPerDegree, 1, 1e-5);
}

TEST(TrackPointTable, ShowsLegsAndLocalTimesAndDropsEmptyColumns) {
    g_TestHost.time_zone_bias = -180;
    const CTrackPointTable table(AddTrack({{37, 55}, {37.01f, 55}, {37.01f, 55}, {37, 55}},
                                          {{.time = At(0), .altitude = 156.4f},
                                           {.time = At(60.996), .speed = -1, .dop = 1.5f, .has_milliseconds = true},
                                           {.time = At(3731.5), .speed = 7, .temperature = -2},
                                           {}}));
    EXPECT_EQ(Line(table), "#|Time|Temperature|Altitude|Leg|Leg Time|Speed|Course|Position|DOP|");
    EXPECT_EQ(Line(table, 0), "1|05.08.2006 10:00:00||156 м|637 м|0:01:01.00|37.6 км/ч|" + FormatAzimuth(90) + "||");
    EXPECT_EQ(Line(table, 1), "2|05.08.2006 10:01:00.99|||" + FormatDistance(0).WithUnit() + "|1:01:10.50|||1.5|");
    EXPECT_EQ(table.Cell(2, 2) + table.Cell(2, 6) + table.Cell(2, 7), "-2.0°C7.0 км/ч" + FormatAzimuth(270));
    EXPECT_EQ(Line(table, 3), "4|||||||||");
    EXPECT_EQ(Line(CTrackPointTable(AddTrack({{37, 55}}, {}))), "#|Position|");
}

TEST(TrackPointTable, ShowsLegTimesInTheFormOfItsOtherTimes) {
    const struct {
        bool from_fraction, to_fraction;
        double seconds;
        const char* text;
    } cases[] = {
        {false, false, 61, "0:01:01"},  {true, false, 0.2, "0:00:00.20"},   {false, true, 0.2, "0:00:00.20"},
        {true, true, 60, "0:01:00.00"}, {true, true, 59.996, "0:01:00.00"}, {true, false, 3670.5, "1:01:10.50"},
        {false, false, 0.2, "0:00:00"},
    };
    for (const auto& [from_fraction, to_fraction, seconds, text] : cases) {
        const CTrackPointTable table(AddTrack(kEastward, {{.time = At(0), .has_milliseconds = from_fraction},
                                                          {.time = At(seconds), .has_milliseconds = to_fraction}}));
        const auto column = std::ranges::find_if(table.Columns(),
                                                 [](const auto& c) { return std::string_view(c.title) == "Leg Time"; });
        EXPECT_EQ(table.Cell(0, column - table.Columns().begin()), text) << seconds;
    }
}

TEST(RoutePointTable, AddsUpTheLegs) {
    const CRoutePointTable table(AddRoute({&AddWaypoint("A", {}), nullptr, &AddWaypoint("B", 12)}));
    EXPECT_EQ(Line(table, 1), "2||111.3 км|111.3 км|" + FormatAzimuth(90) + "|||");
    EXPECT_EQ(Line(table, 2), "3|B|222.6 км|||12 м||");
    EXPECT_EQ(Line(CRoutePointTable(AddRoute({nullptr, nullptr}))), "#|Waypoint|Distance|Leg|Course|Position||");
}

TEST(GpsItemTable, SortsWaypointsByValueInTheColumnsThatRemain) {
    AddWaypoint("b", 100, -5);
    AddWaypoint("Я", {}, 20);
    AddWaypoint("C", 20, 3);
    AddWaypoint("gone", 1).SetFlag(kRgnDeleted);
    CGpsItemTable table(wtr_kind_t::kWaypoint);
    EXPECT_EQ(Line(table), "Name|Position|Altitude|Temperature|Show||");
    EXPECT_EQ(Line(table, 0), "C|20 м|3.0°C|symbol & name||");
    const struct {
        int column;
        bool ascending;
        const char* names;
    } sorts[] = {{7, true, "CЯb"}, {0, true, "CbЯ"},  {2, true, "ЯCb"},
                 {3, true, "bCЯ"}, {4, false, "bCЯ"}, {3, false, "ЯCb"}};
    for (const auto& [column, ascending, names] : sorts) {
        table.Sort(column, ascending);
        EXPECT_EQ(Names(table), names) << column;
    }
}

// A load replaces the map under the lock: had the list let go of it before the sheet opened, the sheet could be
// handed a freed object.
TEST(GpsItemTable, OpensAnObjectWhileHoldingTheMapFromTheLookUpOn) {
    AddWaypoint("a", {});
    rgn_t& last = AddWaypoint("b", {});
    const CGpsItemTable table(wtr_kind_t::kWaypoint);
    rgn_t* opened = nullptr;
    bool load_could_start = true;
    EXPECT_TRUE(table.OpenObjectAt(0, [&](rgn_t& object) {
        opened = &object;
        load_could_start = std::async(std::launch::async, [] {
                               const bool free = g_MapLock.try_lock();
                               if (free)
                                   g_MapLock.unlock();
                               return free;
                           }).get();
    }));
    EXPECT_EQ(opened, &last);
    EXPECT_FALSE(load_could_start);

    last.SetFlag(kRgnDeleted);
    EXPECT_FALSE(table.OpenObjectAt(0, [](rgn_t&) { ADD_FAILURE() << "a deleted object was opened"; }));
}

TEST(GpsItemTable, LeavesANegativeElapsedTimeEmpty) {
    AddTrack(kEastward, {{.time = At(0)}, {.time = At(90000)}}, "a");
    AddTrack({{37, 55}, {38, 55}}, {{.time = At(3903)}, {.time = At(0)}}, "b");
    AddRoute({nullptr, nullptr});
    CGpsItemTable table(wtr_kind_t::kTrack);
    EXPECT_EQ(table.Cell(0, 3) + '|' + table.Cell(1, 3), "|25:00:00");
    table.Sort(4, true);
    EXPECT_EQ(Names(table), "ab");
    EXPECT_EQ(Line(CGpsItemTable(wtr_kind_t::kRoute), 0), "|2|111.1 км||");
}

}  // namespace
