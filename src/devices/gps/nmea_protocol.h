// NMEA-0183. It only listens, and gathers the sentences of a burst into one fix, which it delivers when the line falls
// quiet.
#pragma once

#include "devices/gps/gps_protocol.h"

class CNMEA0183 final : public CGpsProtocol {
public:
    using CGpsProtocol::CGpsProtocol;

    const char* GetName() const override { return "NMEA-0183"; }
    void Open(ticks_t now) override;
    gps_traffic_t OnData(std::string_view bytes, ticks_t now) override;
    gps_traffic_t OnIdle(ticks_t now) override;

private:
    bool Append(std::string_view bytes);
    bool Parse(std::string_view lines);
    void ParseBuffer();
    void Deliver(ticks_t now);

    std::string line_;  // The unfinished sentence.
    gps_fix_t fix_;
    bool has_data_ = false;  // A sentence has come since the last delivery.
    ticks_t last_data_time_ = 0;
    ticks_t last_delivery_time_ = 0;
};
