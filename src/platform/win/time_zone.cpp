#include "platform/time_zone.h"

#include <windows.h>

namespace {

constexpr int kMaxTextLength = 128;

SYSTEMTIME ToSystemTime(const calendar_time_t& time) {
    return {.wYear = static_cast<WORD>(time.year),
            .wMonth = static_cast<WORD>(time.month),
            .wDay = static_cast<WORD>(time.day),
            .wHour = static_cast<WORD>(time.hour),
            .wMinute = static_cast<WORD>(time.minute),
            .wSecond = static_cast<WORD>(time.second)};
}

}  // namespace

calendar_time_t CurrentUtcTime() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

int TimeZoneBiasMinutes() {
    TIME_ZONE_INFORMATION zone;
    const DWORD season = GetTimeZoneInformation(&zone);
    if (season == TIME_ZONE_ID_INVALID)
        return 0;
    return zone.Bias + (season == TIME_ZONE_ID_DAYLIGHT ? zone.DaylightBias : 0);
}

std::string LocaleDateText(const calendar_time_t& time, date_style_t style) {
    const SYSTEMTIME system_time = ToSystemTime(time);
    const char* picture = style == date_style_t::kDayMonthYear ? "dd-MMM-yy" : nullptr;
    const DWORD flags = picture ? 0 : style == date_style_t::kLong ? DATE_LONGDATE : DATE_SHORTDATE;
    char text[kMaxTextLength];
    return GetDateFormatA(LOCALE_USER_DEFAULT, flags, &system_time, picture, text, sizeof text) ? text : "";
}

std::string LocaleTimeText(const calendar_time_t& time) {
    const SYSTEMTIME system_time = ToSystemTime(time);
    char text[kMaxTextLength];
    return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &system_time, nullptr, text, sizeof text) ? text : "";
}
