// Garmin's own real-time protocol: the receiver is asked for position, velocity and time (PVT) records, and each is
// acknowledged.
#pragma once

#include "devices/garmin_frames.h"
#include "devices/gps/gps_protocol.h"

class CGarminProtocol final : public CGpsProtocol {
public:
    using CGpsProtocol::CGpsProtocol;

    const char* GetName() const override { return "Garmin protocol"; }
    void Open(ticks_t now) override;
    void Close() override;
    gps_traffic_t OnData(std::string_view bytes, ticks_t now) override;
    gps_traffic_t OnIdle(ticks_t now) override;

private:
    enum class start_t { kAwaiting, kAcknowledged, kRejected };

    void SendStartPvt(ticks_t now);
    bool CheckFrame(const garmin::frame_t& frame);
    void OnPvt(std::string_view record);

    garmin::frame_reader_t reader_;
    start_t start_ = start_t::kAwaiting;
    ticks_t start_time_ = 0;
    ticks_t last_data_time_ = 0;
};
