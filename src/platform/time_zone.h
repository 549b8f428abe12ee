// The machine's clock and time zone, and the user's way of writing dates. Feature code mostly uses core/ole_date.h.
#pragma once

#include <string>

struct calendar_time_t {
    int year = 0;
    int month = 0;  // From 1.
    int day = 0;    // From 1.
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const calendar_time_t&) const = default;
};

calendar_time_t CurrentUtcTime();
// UTC minus local time as of now, daylight time included: -180 in Moscow.
int TimeZoneBiasMinutes();

enum class date_style_t {
    kShort,
    kLong,
    kDayMonthYear,  // "05-Mar-07", with the locale's name of the month.
};

// Empty for a time that the system cannot write.
std::string LocaleDateText(const calendar_time_t& time, date_style_t style);
std::string LocaleTimeText(const calendar_time_t& time);
