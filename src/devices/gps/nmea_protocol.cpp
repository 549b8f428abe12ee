#include "devices/gps/nmea_protocol.h"

#include <utility>

#include "devices/gps/nmea_sentences.h"

namespace {

constexpr uint32_t kBaudRate = 4800;
constexpr size_t kMaxLineSize = 127;
constexpr ticks_t kBurstGap = 100;
// For a receiver that never pauses.
constexpr ticks_t kMaxDeliveryInterval = 3000;
constexpr ticks_t kSilenceLimit = 5000;

}  // namespace

void CNMEA0183::Open(ticks_t now) {
    port_.Configure(kBaudRate);
    line_.clear();
    fix_ = {};
    has_data_ = false;
    last_data_time_ = last_delivery_time_ = now;
}

gps_traffic_t CNMEA0183::OnData(std::string_view bytes, ticks_t now) {
    last_data_time_ = now;
    if (has_data_ && now - last_delivery_time_ > kMaxDeliveryInterval)
        Deliver(now);

    if (const size_t first = bytes.find('$'); first != bytes.npos) {
        if (!Append(bytes.substr(0, first)))
            return gps_traffic_t::kFailure;
        ParseBuffer();
        bytes.remove_prefix(first);
        for (size_t next; (next = bytes.find('$', 1)) != bytes.npos; bytes.remove_prefix(next)) {
            if (!Parse(bytes.substr(0, next)))
                return gps_traffic_t::kFailure;
        }
    }
    if (!Append(bytes))
        return gps_traffic_t::kFailure;
    // Left until the next '$', the last sentence of a burst would go into the next fix.
    if (line_.ends_with('\n'))
        ParseBuffer();
    return has_data_ ? gps_traffic_t::kRecognised : gps_traffic_t::kNothingYet;
}

gps_traffic_t CNMEA0183::OnIdle(ticks_t now) {
    const ticks_t silence = now - last_data_time_;
    if (silence > kSilenceLimit)
        return gps_traffic_t::kFailure;
    if (!has_data_ || silence <= kBurstGap)
        return gps_traffic_t::kNothingYet;
    Deliver(now);
    return gps_traffic_t::kRecognised;
}

bool CNMEA0183::Append(std::string_view bytes) {
    line_ += bytes;
    return line_.size() <= kMaxLineSize;
}

bool CNMEA0183::Parse(std::string_view lines) {
    const bool found = ParseNmeaSentence(lines, fix_);
    has_data_ = has_data_ || found;
    return found;
}

void CNMEA0183::ParseBuffer() {
    Parse(line_);
    line_.clear();
}

void CNMEA0183::Deliver(ticks_t now) {
    listener_.OnFix(std::exchange(fix_, {}));
    has_data_ = false;
    last_delivery_time_ = now;
}
