#include "devices/gps/garmin_protocol.h"

#include "core/byte_reader.h"
#include "core/ole_date.h"

namespace {

constexpr uint8_t kCommandPacket = 10;
constexpr uint8_t kPvtPacket = 51;
constexpr uint16_t kStartPvt = 49;
constexpr uint16_t kStopPvt = 50;
constexpr size_t kPvtSize = 64;
constexpr ticks_t kAnswerLimit = 3000;
constexpr ticks_t kSilenceLimit = 700;
constexpr double kKmhPerMetrePerSecond = 3.6;

std::string CommandFrame(uint16_t command) {
    return garmin::MakeFrame(kCommandPacket, garmin::WordBytes(command));
}

double ToDegrees(double radians) {
    return radians * 180 / kPiFloat;
}

// From a D800 record; nothing while the receiver has no position.
std::optional<gps_fix_t> GarminPvtToFix(byte_reader_t in) {
    gps_fix_t fix;
    const float above_ellipsoid = in.F32();
    in.Skip(sizeof(float));  // The error in three dimensions.
    fix.horizontal_error = in.F32() / 2;
    fix.vertical_error = in.F32() / 2;
    // Garmin numbers the kinds as we do, as far as it has them.
    const fix_kind_t kind{in.U16()};
    if (kind < fix_kind_t::k2D)
        return std::nullopt;
    fix.kind = kind <= fix_kind_t::k3DDifferential ? kind : fix_kind_t::kUnknown;

    const double time_of_week = in.F64();
    const double latitude = in.F64();
    fix.SetPosition(ToDegrees(in.F64()), ToDegrees(latitude));

    const double east = in.F32();
    const double north = in.F32();
    const float up = in.F32();
    fix.heading = static_cast<float>(ToDegrees(std::atan2(east, north)));
    fix.speed = static_cast<float>(std::sqrt(east * east + north * north + up * up) * kKmhPerMetrePerSecond);
    fix.vertical_speed = up;

    const float ellipsoid_height = in.F32();
    fix.altitude = above_ellipsoid + ellipsoid_height;
    fix.geoid_separation = -ellipsoid_height;
    const uint16_t leap_seconds = in.U16();
    fix.time = (time_of_week - leap_seconds) / kSecondsPerDay + (in.U32() + kGarminEpoch);
    return fix;
}

}  // namespace

void CGarminProtocol::Open(ticks_t now) {
    port_.Configure(garmin::kBaudRate);
    SendStartPvt(now);
}

void CGarminProtocol::Close() {
    port_.Write(CommandFrame(kStopPvt));
}

void CGarminProtocol::SendStartPvt(ticks_t now) {
    reader_ = {};
    start_ = start_t::kAwaiting;
    start_time_ = last_data_time_ = now;
    port_.Write(CommandFrame(kStartPvt));
}

gps_traffic_t CGarminProtocol::OnData(std::string_view bytes, ticks_t now) {
    gps_traffic_t traffic = gps_traffic_t::kNothingYet;
    // Some adapters loop the line back.
    if (bytes == CommandFrame(kStartPvt))
        return traffic;
    last_data_time_ = now;
    for (const char byte : bytes) {
        if (const std::optional<garmin::frame_t> frame = reader_.Take(byte)) {
            if (!CheckFrame(*frame))
                return gps_traffic_t::kFailure;
            traffic = gps_traffic_t::kRecognised;
        }
    }
    return traffic;
}

gps_traffic_t CGarminProtocol::OnIdle(ticks_t now) {
    if (start_ == start_t::kRejected || (start_ == start_t::kAwaiting && now - start_time_ > kAnswerLimit))
        return gps_traffic_t::kFailure;
    if (start_ == start_t::kAcknowledged && now - last_data_time_ >= kSilenceLimit)
        SendStartPvt(now);
    return gps_traffic_t::kNothingYet;
}

bool CGarminProtocol::CheckFrame(const garmin::frame_t& frame) {
    if (frame.bytes.size() < 2)
        return false;
    // Noise on the line, but of a receiver that speaks this protocol.
    if (!frame.HasRightChecksum())
        return true;
    if (!frame.HasRightSize())
        return false;

    const bool is_answer = frame.Id() == garmin::kAck || frame.Id() == garmin::kNak;
    if (is_answer && frame.Answers(kCommandPacket) && start_ == start_t::kAwaiting)
        start_ = frame.Id() == garmin::kAck ? start_t::kAcknowledged : start_t::kRejected;
    if (frame.Id() == kPvtPacket)
        OnPvt(frame.Data());
    return true;
}

void CGarminProtocol::OnPvt(std::string_view record) {
    const bool whole = record.size() >= kPvtSize;
    if (whole) {
        if (const std::optional<gps_fix_t> fix = GarminPvtToFix(byte_reader_t(record)))
            listener_.OnFix(*fix);
        else
            listener_.OnGap();
    }
    port_.Write(garmin::MakeFrame(whole ? garmin::kAck : garmin::kNak, garmin::WordBytes(kPvtPacket)));
}
