#include "platform/time_zone.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/ole_date.h"

namespace {

TEST(TimeZone, LeadsToTheSystemsLocalTime) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const double local = ToOleDate({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute}).value();
    EXPECT_NEAR(time_zone_t().ToLocal(CurrentOleDate()), local, 600.0 / kSecondsPerDay);
}

TEST(TimeZone, WritesDatesAsTheRussianLocaleDoes) {
    const calendar_time_t time = {2007, 3, 5, 14, 7, 9};
    EXPECT_EQ(LocaleDateText(time, date_style_t::kShort), "05.03.2007");
    const std::string long_date = LocaleDateText(time, date_style_t::kLong);
    EXPECT_NE(long_date.find("5 марта 2007"), std::string::npos) << long_date;
    EXPECT_TRUE(LocaleDateText(time, date_style_t::kDayMonthYear).starts_with("05-мар"));
    EXPECT_EQ(LocaleTimeText(time), "14:07:09");
}

}  // namespace
