#include "core/ole_date.h"

#include <chrono>
#include <cmath>

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kMillisecondsPerDay = kSecondsPerDay * 1000;

bool InRange(int value, int first, int last) {
    return first <= value && value <= last;
}

}  // namespace

std::optional<double> ToOleDate(const calendar_time_t& time) {
    if (!InRange(time.year, kFirstYear, kLastYear) || !InRange(time.month, 1, 12) || !InRange(time.day, 1, 31) ||
        !InRange(time.hour, 0, 23) || !InRange(time.minute, 0, 59) || !InRange(time.second, 0, 59) ||
        !InRange(time.millisecond, 0, 999))
        return std::nullopt;
    const chrono::year_month_day date = chrono::year(time.year) / time.month / time.day;
    if (!date.ok())
        return std::nullopt;
    const auto days = static_cast<double>((chrono::sys_days(date) - kDayZero).count());
    const double milliseconds = ((time.hour * 60 + time.minute) * 60 + time.second) * 1000 + time.millisecond;
    // Before day zero the time of day still runs forward: -1.25 is six in the morning.
    return days + std::copysign(milliseconds / kMillisecondsPerDay, days);
}

std::optional<calendar_time_t> ToCalendarTime(double date, time_precision_t precision) {
    constexpr double kBeyondAnyYear = 4e6;
    if (!(std::abs(date) < kBeyondAnyYear))
        return std::nullopt;
    const int step = precision == time_precision_t::kSeconds ? 1000 : 1;
    const auto days = static_cast<int>(date);
    const int steps_per_day = kMillisecondsPerDay / step;
    const auto of_day = static_cast<int>(std::lround(std::abs(date - days) * steps_per_day)) * step;
    const chrono::year_month_day day = kDayZero + chrono::days(days + of_day / kMillisecondsPerDay);
    const int year = static_cast<int>(day.year());
    if (!InRange(year, kFirstYear, kLastYear))
        return std::nullopt;
    const int seconds = of_day / 1000 % kSecondsPerDay;
    return calendar_time_t{.year = year,
                           .month = static_cast<int>(static_cast<unsigned>(day.month())),
                           .day = static_cast<int>(static_cast<unsigned>(day.day())),
                           .hour = seconds / 3600,
                           .minute = seconds / 60 % 60,
                           .second = seconds % 60,
                           .millisecond = of_day % 1000};
}

uint32_t OleDateToUnixTime(double date) {
    const double seconds = (date - kUnixEpoch) * kSecondsPerDay + 0.5;
    return seconds > 0 ? static_cast<uint32_t>(std::fmin(seconds, UINT32_MAX)) : 0;
}

double CurrentOleDate() {
    return ToOleDate(CurrentUtcTime()).value_or(0);
}

std::string time_zone_t::LocalText(double utc, date_style_t style) const {
    const auto time = ToCalendarTime(ToLocal(utc));
    return time ? LocaleDateText(*time, style) + ' ' + LocaleTimeText(*time) : "";
}
