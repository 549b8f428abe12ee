// A serial line whose time passes only while the code under test waits, so that seconds of silence cost nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "devices/garmin/device_command.h"
#include "devices/gps/gps_protocol.h"

class CSimulatedLine : public ISerialPort, public IPortSearch, public IGpsListener, public garmin::CWorkLogger {
public:
    // What arrives when; each entry is one read.
    std::multimap<ticks_t, std::string> incoming;
    // The other end, which sees every write.
    std::function<void(std::string_view)> peer;
    ticks_t stop_time = 60000;

    ticks_t now = 0;
    bool found = false;
    std::vector<uint32_t> baud_rates;
    std::vector<std::string> written;
    std::vector<gps_fix_t> fixes;
    std::vector<std::string> statuses;
    int gaps = 0;
    int progress = 0;
    std::string log;

    void Configure(uint32_t baud_rate) override {
        baud_rates.push_back(baud_rate);
        incoming.erase(incoming.begin(), incoming.lower_bound(now));
    }
    std::string ReadWaiting() override {
        if (incoming.empty() || incoming.begin()->first > now)
            return "";
        return incoming.extract(incoming.begin()).mapped();
    }
    void Write(std::string_view bytes) override {
        written.emplace_back(bytes);
        if (peer)
            peer(bytes);
    }

    ticks_t Now() const override { return now; }
    bool WaitForStop(ticks_t time) override { return (now += time) >= stop_time; }
    bool WaitForStopOrFound(ticks_t time) override { return found || WaitForStop(time); }
    void SetFound(bool is_found) override { found = is_found; }

    void OnFix(const gps_fix_t& fix) override { fixes.push_back(fix); }
    void OnGap() override { ++gaps; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }

    void SetProgress(int percent) override { progress = percent; }
    void ClearLog() override { log.clear(); }
    void Log(std::string_view text) override { log += text; }
};

// The values' bytes one after the other, little-endian as the machine is.
template <typename... Values>
std::string Packed(Values... values) {
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return bytes;
}

// N55.75 E37.6 at 156 m, on 5 August 2006 at 07:00 UTC, going west at 3 m/s and up at 4. Its leap seconds are a DLE.
inline std::string PvtRecord(uint16_t fix_type) {
    constexpr double kRadiansPerDegree = 3.141592653589793 / 180;
    return Packed(170.f, 0.f, 10.f, 6.f, fix_type, 6 * 86400 + 7 * 3600 + 16.0, 55.75 * kRadiansPerDegree,
                  37.6 * kRadiansPerDegree, -3.f, 0.f, 4.f, -14.f, uint16_t{16}, uint32_t{6055});
}
