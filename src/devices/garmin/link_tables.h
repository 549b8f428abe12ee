// The packets and commands of a Garmin device by their meaning. Their numbers on the wire depend on the link protocol
// and the command protocol that the device speaks.
#pragma once

#include <cstdint>
#include <optional>

namespace garmin {

enum class link_protocol_t { kL000, kL001, kL002 };
enum class command_protocol_t { kNone, kA010, kA011 };

enum class packet_t {
    kExtendedProductData = 1,
    kProtocolArray,
    kProductRequest,
    kProductData,
    kCommand,
    kTransferComplete,
    kDateTime,
    kPosition,
    kProximityWaypoint,
    kRecords,
    kPrelude,  // Goes before the requests for the unit id and for files.
    kRouteHeader,
    kRouteWaypoint,
    kAlmanac,
    kWaypoint,
    kTrackPoint,
    kUnitId,
    kPvt,
    kUnnamed69,
    kFileRequest,
    kFileChunk,
    kFileSize,
    kFileNotFound,
    kFlashInfo,
    kRouteLink,
    kTrackHeader,
    kFlightBookRecord,
    kLap,
    kWaypointCategory,
};

enum class device_command_t {
    kAbortTransfer = 1,
    kTransferAlmanac,
    kTransferProximityWaypoints,
    kTransferRoutes,
    kTransferTime,
    kTransferWaypoints,
    kTurnOff,
    kTransferPosition,
    kTransferTracks,
    kRequestUnitId,
    kUnnamed32,
    kStartPvt,
    kStopPvt,
    kBaudRateStep,
    kRequestFlashInfo,
    kTransferFlightBook,
    kTransferLaps,
    kTransferWaypointCategories,
};

// These give nothing for what the protocol lacks.
std::optional<uint8_t> ToWire(link_protocol_t link, packet_t packet);
std::optional<packet_t> PacketFromWire(link_protocol_t link, uint8_t id);
std::optional<uint8_t> ToWire(command_protocol_t protocol, device_command_t command);

}  // namespace garmin
