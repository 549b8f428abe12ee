// What a Garmin device says about itself, and the protocols that follow from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devices/garmin/link_tables.h"

namespace garmin {

struct capability_t {
    char tag;  // 'P' physical, 'L' link or 'A' application protocol; 'D' a data type of the protocol before it.
    uint16_t number;
};

// Where the device's track records have the fields that not all devices send.
struct track_layout_t {
    std::optional<size_t> altitude;
    std::optional<size_t> depth;
    std::optional<size_t> temperature;
    std::optional<size_t> new_track;
    // A header has a display flag, a colour and a name, or nothing that we can read.
    bool named_headers = false;
    uint8_t highest_color = 0;
};

struct protocols_t {
    link_protocol_t link = link_protocol_t::kL000;
    command_protocol_t commands = command_protocol_t::kNone;
    track_layout_t tracks;
};

struct device_info_t {
    std::string product_data;  // The product id, the software version, and texts that each end with a NUL.
    std::vector<capability_t> capabilities;
    uint32_t unit_id = 0;
    protocols_t protocols;
};

// Those of the old devices, which do not send theirs; empty for any other.
std::vector<capability_t> BuiltInCapabilities(int16_t product, int16_t version);
protocols_t DecodeCapabilities(const std::vector<capability_t>& capabilities);

// The product's texts and capabilities, for the panel.
std::string DescribeDevice(const device_info_t& info);

}  // namespace garmin
