#include "support/hostile_receivers.h"

#include "core/byte_reader.h"
#include "devices/garmin/file_commands.h"
#include "devices/garmin/track_command.h"
#include "devices/garmin/unit_commands.h"
#include "devices/gps/fix_display.h"
#include "support/simulated_line.h"

using namespace std::string_literals;

namespace {

constexpr uint8_t kPositionPacket = 51;
// By then the search has given up the binary protocol.
constexpr ticks_t kNmeaStart = 4000;

// The bytes arrive in reads of the size that a port gives at 9600 baud.
void Receive(CSimulatedLine& line, std::string_view bytes, ticks_t from) {
    constexpr size_t kReadSize = 19;
    for (size_t at = 0; at < bytes.size(); at += kReadSize)
        line.incoming.emplace(from, bytes.substr(at, kReadSize));
    line.stop_time = from + static_cast<ticks_t>(line.incoming.size()) * kPollInterval + 200;
}

bool FeedLivePosition(std::string_view bytes, ticks_t from) {
    CSimulatedLine line;
    Receive(line, bytes, from);
    ListenForGps(line, 1, line, line);
    for (const gps_fix_t& fix : line.fixes)
        DescribeFix(fix);
    return !line.fixes.empty();
}

std::string Packet(uint8_t id, const std::string& data) {
    return Packed(id, static_cast<uint8_t>(data.size())) + data;
}

std::string Ack(uint8_t id) {
    return Packet(garmin::kAck, garmin::WordBytes(id));
}

template <typename Command>
bool FeedTransfer(std::string_view bytes) {
    std::string stream;
    for (byte_reader_t in(bytes); !in.AtEnd();) {
        const uint8_t id = in.U8();
        stream += garmin::MakeFrame(id, in.Bytes(in.U8()));
    }
    CSimulatedLine line;
    Receive(line, stream, 0);
    Command command;
    command.SetLogger(line);
    command.SetProtocols(garmin::DecodeCapabilities({{'L', 1}, {'A', 10}, {'D', 310}, {'D', 301}}));
    const bool succeeded = garmin::CGarminComPort(line, line, command).Run();
    if constexpr (requires { command.tracks; })
        command.tracks.Validate({});
    if constexpr (requires { command.info; })
        DescribeDevice(command.info);
    return succeeded;
}

}  // namespace

bool FeedNmeaStream(const hostile_input_t&, std::string_view bytes) {
    return FeedLivePosition(bytes, kNmeaStart);
}

std::string PositionFrames(const hostile_input_t&) {
    return garmin::MakeFrame(kPositionPacket, PvtRecord(3)) + garmin::MakeFrame(kPositionPacket, PvtRecord(2));
}

bool FeedGarminStream(const hostile_input_t&, std::string_view bytes) {
    return FeedLivePosition(bytes, 0);
}

std::string PositionPacket(const hostile_input_t&) {
    return PvtRecord(3);
}

bool FeedPositionPacket(const hostile_input_t&, std::string_view bytes) {
    return FeedLivePosition(garmin::MakeFrame(kPositionPacket, bytes.substr(0, UINT8_MAX)), 0);
}

std::string ProductTransfer(const hostile_input_t&) {
    return Ack(254) + Packet(255, Packed(292) + "Unit\0"s) + Packet(248, "More\0"s) + Packet(253, "L\1\0A\n\0"s) +
           Ack(10) + Packet(38, Packed(7));
}

bool FeedProductTransfer(const hostile_input_t&, std::string_view script) {
    return FeedTransfer<garmin::CGarminProductData>(script);
}

std::string TrackTransfer(const hostile_input_t&) {
    const auto point = [](int number) {
        return Packet(34, Packed(1 << 29, number << 20, number, 150.f, 1e25f, false));
    };
    return Ack(10) + Packet(27, "\3\0"s) + Packet(99, "\1\2Way\0"s) + point(1) + point(2) + Packet(12, "\6\0"s);
}

bool FeedTrackTransfer(const hostile_input_t&, std::string_view script) {
    return FeedTransfer<garmin::CGarminGetTracks>(script);
}

std::string MapListTransfer(const hostile_input_t&) {
    const std::string list = Ack(28) + Ack(10) + Packet(95, "123456789") + Ack(89) + Packet(91, Packed(1)) +
                             Packet(90, "\0L\x17\0"s + Packed(1, 2) + "\0Town\0\0"s + Packed(3, 4));
    return list + list + list + list;
}

bool FeedMapListTransfer(const hostile_input_t&, std::string_view script) {
    return FeedTransfer<garmin::CGarminGetMapList>(script);
}
