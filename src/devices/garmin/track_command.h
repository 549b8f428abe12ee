// The command that reads the device's track log.
#pragma once

#include "devices/garmin/device_command.h"
#include "formats/gpsdata/gps_items.h"

namespace garmin {

// A transfer of records: their count, so many packets, and a packet that ends it.
class CGarminGetRecords : public CGarminA01x {
protected:
    bool RequestRecords(device_command_t command);
    // False refuses the record, and fails the transfer.
    virtual bool OnRecord(packet_t packet, std::string_view data, bool is_last) = 0;

private:
    bool OnData(packet_t packet, std::string_view data) final;

    device_command_t command_{};
    std::optional<uint16_t> expected_count_;
    uint16_t received_count_ = 0;
};

class CGarminGetTracks final : public CGarminGetRecords {
public:
    map_t tracks;  // Not validated yet.

private:
    bool Begin() override;
    bool OnRecord(packet_t packet, std::string_view data, bool is_last) override;
    bool OnHeader(std::string_view data);
    bool OnPoint(std::string_view data);
    // False when it has no point.
    bool CloseTrack();

    std::string name_;
    track_info_t info_;
    std::vector<point_t> points_;
    unsigned part_ = 0;
};

}  // namespace garmin
