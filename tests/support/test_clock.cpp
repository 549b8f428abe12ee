// A clock that stands still, in the zone that the test sets and a locale that is the same on every machine.
#include "core/format.h"
#include "platform/time_zone.h"
#include "support/test_host.h"

calendar_time_t CurrentUtcTime() {
    return g_TestHost.utc_now;
}

int TimeZoneBiasMinutes() {
    return g_TestHost.time_zone_bias;
}

std::string LocaleDateText(const calendar_time_t& time, date_style_t style) {
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    switch (style) {
        case date_style_t::kShort: return Format("%02d.%02d.%d", time.day, time.month, time.year);
        case date_style_t::kLong: return Format("%d %s %d", time.day, months[time.month - 1], time.year);
        default: return Format("%02d-%s-%02d", time.day, months[time.month - 1], time.year % 100);
    }
}

std::string LocaleTimeText(const calendar_time_t& time) {
    return Format("%d:%02d:%02d", time.hour, time.minute, time.second);
}
