#include "core/ole_date.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

TEST(OleDate, ConvertsCalendarTimesBothWays) {
    const std::pair<calendar_time_t, double> cases[] = {{{1899, 12, 30, 6}, 0.25},      {{1899, 12, 29, 6}, -1.25},
                                                        {{1970, 1, 1}, kUnixEpoch},     {{100, 1, 1}, -657434},
                                                        {{1989, 12, 31}, kGarminEpoch}, {{2000, 2, 29, 18}, 36585.75},
                                                        {{9999, 12, 31}, 2958465}};
    for (const auto& [time, date] : cases) {
        EXPECT_EQ(ToOleDate(time), date);
        EXPECT_EQ(ToCalendarTime(date), time) << date;
    }
}

TEST(OleDate, RefusesWhatIsNoDate) {
    const calendar_time_t times[] = {{2007, 2, 30},    {1900, 2, 29},       {2007, 257, 1},         {2007, 1, 0},
                                     {2007, 1, 1, 24}, {2007, 1, 1, 0, 60}, {2007, 1, 1, 0, 0, -1}, {67543, 1, 1}};
    for (const calendar_time_t& time : times)
        EXPECT_FALSE(ToOleDate(time)) << &time - times;
    for (const double date : {2958466.0, -657435.0, 1e300, std::nan("")})
        EXPECT_FALSE(ToCalendarTime(date)) << date;
}

TEST(OleDate, RoundsBeforeItSplits) {
    for (int millisecond = 0; millisecond < 1000; ++millisecond) {
        const calendar_time_t time = {2007, 12, 31, 23, 59, 59, millisecond};
        ASSERT_EQ(ToCalendarTime(*ToOleDate(time), time_precision_t::kMilliseconds), time);
    }
    EXPECT_EQ(ToCalendarTime(*ToOleDate({2007, 12, 31, 23, 59, 59, 600})), (calendar_time_t{2008, 1, 1}));
}

TEST(OleDate, ConvertsUnixTimes) {
    for (const uint32_t seconds : {0u, 1173096001u, UINT32_MAX})
        EXPECT_EQ(OleDateToUnixTime(UnixTimeToOleDate(seconds)), seconds);
    EXPECT_EQ(ToCalendarTime(UnixTimeToOleDate(1173096001)), (calendar_time_t{2007, 3, 5, 12, 0, 1}));
    EXPECT_EQ(OleDateToUnixTime(0), 0u);
    EXPECT_EQ(OleDateToUnixTime(1e9), UINT32_MAX);
}

TEST(OleDate, LocalTimeIsAheadEastOfGreenwich) {
    g_TestHost.time_zone_bias = -180;
    g_TestHost.utc_now = {2007, 3, 5, 22, 30, 15};
    const time_zone_t moscow;
    EXPECT_EQ(moscow.LocalText(CurrentOleDate(), date_style_t::kShort), "06.03.2007 1:30:15");
    EXPECT_EQ(moscow.ToUtc(100.125), 100);
}

}  // namespace
