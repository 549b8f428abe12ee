#include "devices/garmin_frames.h"

#include <numeric>
#include <utility>

namespace garmin {
namespace {

constexpr char kDle = 0x10;
constexpr char kEtx = 0x03;
// One byte more than any frame has, so that a longer one cannot be cut to a right size.
constexpr size_t kMaxKeptBytes = UINT8_MAX + frame_t::kOverhead + 1;

uint8_t Sum(std::string_view bytes) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

}  // namespace

std::string MakeFrame(uint8_t id, std::string_view data) {
    std::string body = static_cast<char>(data.size()) + std::string(data);
    body += static_cast<char>(-(id + Sum(body)));
    std::string frame = {kDle, static_cast<char>(id)};
    for (const char byte : body)
        frame.append(byte == kDle ? 2 : 1, byte);
    return frame + kDle + kEtx;
}

std::string WordBytes(uint16_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string_view frame_t::Data() const {
    return bytes.size() < kOverhead ? "" : std::string_view(bytes).substr(2, bytes.size() - kOverhead);
}

bool frame_t::HasRightChecksum() const {
    return Sum(bytes) == 0;
}

bool frame_t::HasRightSize() const {
    return bytes.size() >= kOverhead && bytes.size() == static_cast<uint8_t>(bytes[1]) + kOverhead;
}

std::optional<frame_t> frame_reader_t::Take(char byte) {
    if (std::exchange(after_dle_, false)) {
        if (byte == kEtx)
            return frame_t{std::exchange(bytes_, {})};
        if (byte != kDle)
            bytes_.clear();
    } else if (byte == kDle) {
        after_dle_ = true;
        return std::nullopt;
    }
    if (bytes_.size() < kMaxKeptBytes)
        bytes_ += byte;
    return std::nullopt;
}

}  // namespace garmin
