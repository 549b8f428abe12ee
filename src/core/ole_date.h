// Times as OLE dates: days since 1899-12-30 00:00. Stored times are in UTC; the user sees local ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/time_zone.h"

constexpr int kSecondsPerDay = 86400;
constexpr double kUnixEpoch = 25569;    // 1970-01-01.
constexpr double kGarminEpoch = 32873;  // 1989-12-31, from which the receivers count.

// Nothing for a day or time that does not exist, and outside the years 100 to 9999.
std::optional<double> ToOleDate(const calendar_time_t& time);

enum class time_precision_t { kSeconds, kMilliseconds };
// Rounds to the nearest step before it splits, so no field is a step short. Nothing outside the years 100 to 9999.
std::optional<calendar_time_t> ToCalendarTime(double date, time_precision_t precision = time_precision_t::kSeconds);

inline double UnixTimeToOleDate(uint32_t seconds) {
    return static_cast<double>(seconds) / kSecondsPerDay + kUnixEpoch;
}
// A date that the type cannot hold becomes the nearest that it can.
uint32_t OleDateToUnixTime(double date);

double CurrentOleDate();

// The offset that is in force now serves for dates of every season. Asking the system for it is slow: keep one
// object for a whole file or list.
class time_zone_t {
public:
    double ToLocal(double utc) const { return utc - bias_; }
    double ToUtc(double local) const { return local + bias_; }
    // The local date and time, as the user's locale writes them; empty for a date out of range.
    std::string LocalText(double utc, date_style_t style) const;

private:
    double bias_ = TimeZoneBiasMinutes() * 60.0 / kSecondsPerDay;
};
