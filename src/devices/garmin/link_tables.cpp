#include "devices/garmin/link_tables.h"

#include <algorithm>

namespace garmin {
namespace {

using wire_t = std::optional<uint8_t>;
using enum packet_t;
using enum device_command_t;

constexpr struct link_row_t {
    packet_t packet;
    wire_t ids[3];  // By link_protocol_t.
} kLinkTable[] = {
    {kExtendedProductData, {248, 248, 248}},
    {kProtocolArray, {253, 253, 253}},
    {kProductRequest, {254, 254, 254}},
    {kProductData, {255, 255, 255}},
    {kCommand, {{}, 10, 11}},
    {kTransferComplete, {{}, 12, 12}},
    {kDateTime, {{}, 14, 20}},
    {kPosition, {{}, 17, 24}},
    {kProximityWaypoint, {{}, 19, 27}},
    {kRecords, {{}, 27, 35}},
    {kPrelude, {{}, 28, {}}},
    {kRouteHeader, {{}, 29, 37}},
    {kRouteWaypoint, {{}, 30, 39}},
    {kAlmanac, {{}, 31, 4}},
    {kWaypoint, {{}, 35, 43}},
    {kTrackPoint, {{}, 34, {}}},
    {kUnitId, {{}, 38, {}}},
    {kPvt, {{}, 51, {}}},
    {kUnnamed69, {{}, 69, 69}},
    {kFileRequest, {{}, 89, {}}},
    {kFileChunk, {{}, 90, {}}},
    {kFileSize, {{}, 91, {}}},
    {kFileNotFound, {{}, 92, {}}},
    {kFlashInfo, {{}, 95, {}}},
    {kRouteLink, {{}, 98, {}}},
    {kTrackHeader, {{}, 99, {}}},
    {kFlightBookRecord, {{}, 134, {}}},
    {kLap, {{}, 149, {}}},
    {kWaypointCategory, {{}, 152, {}}},
};

constexpr struct command_row_t {
    device_command_t command;
    wire_t a010;
    wire_t a011;
} kCommandTable[] = {
    {kAbortTransfer, 0, 0},
    {kTransferAlmanac, 1, 4},
    {kTransferProximityWaypoints, 3, 17},
    {kTransferRoutes, 4, 8},
    {kTransferTime, 5, 20},
    {kTransferWaypoints, 7, 21},
    {kTurnOff, 8, 26},
    {kTransferPosition, 2, {}},
    {kTransferTracks, 6, {}},
    {kRequestUnitId, 14, {}},
    {kUnnamed32, 32, {}},
    {kStartPvt, 49, {}},
    {kStopPvt, 50, {}},
    {kBaudRateStep, 58, {}},
    {kRequestFlashInfo, 63, {}},
    {kTransferFlightBook, 92, {}},
    {kTransferLaps, 117, {}},
    {kTransferWaypointCategories, 121, {}},
};

}  // namespace

wire_t ToWire(link_protocol_t link, packet_t packet) {
    return std::ranges::find(kLinkTable, packet, &link_row_t::packet)->ids[static_cast<size_t>(link)];
}

std::optional<packet_t> PacketFromWire(link_protocol_t link, uint8_t id) {
    for (const link_row_t& row : kLinkTable) {
        if (row.ids[static_cast<size_t>(link)] == id)
            return row.packet;
    }
    return std::nullopt;
}

wire_t ToWire(command_protocol_t protocol, device_command_t command) {
    if (protocol == command_protocol_t::kNone)
        return std::nullopt;
    const command_row_t& row = *std::ranges::find(kCommandTable, command, &command_row_t::command);
    return protocol == command_protocol_t::kA010 ? row.a010 : row.a011;
}

}  // namespace garmin
