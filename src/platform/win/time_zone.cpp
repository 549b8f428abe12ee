#include "platform/time_zone.h"

#include <windows.h>

#include <algorithm>

#include "platform/code_pages.h"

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

// Newer locales put a narrow no-break space before "г." or "AM", and no ANSI code page has one.
std::string ToAnsi(const wchar_t* text) {
    std::u16string wide(reinterpret_cast<const char16_t*>(text));
    std::ranges::replace(wide, u'\u202F', u' ');
    return FromUtf16(wide);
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
    const wchar_t* picture = style == date_style_t::kDayMonthYear ? L"dd-MMM-yy" : nullptr;
    const DWORD flags = picture ? 0 : style == date_style_t::kLong ? DATE_LONGDATE : DATE_SHORTDATE;
    wchar_t text[kMaxTextLength];
    return GetDateFormatW(LOCALE_USER_DEFAULT, flags, &system_time, picture, text, kMaxTextLength) ? ToAnsi(text) : "";
}

std::string LocaleTimeText(const calendar_time_t& time) {
    const SYSTEMTIME system_time = ToSystemTime(time);
    wchar_t text[kMaxTextLength];
    return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &system_time, nullptr, text, kMaxTextLength) ? ToAnsi(text) : "";
}
