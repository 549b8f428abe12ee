// The frames of Garmin's serial protocol: DLE, packet id, size, data, checksum, DLE, ETX. A DLE in the size, the data
// or the checksum is sent twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace garmin {

constexpr uint32_t kBaudRate = 9600;
constexpr uint8_t kAck = 6;
constexpr uint8_t kNak = 21;

// At most 255 bytes of data.
std::string MakeFrame(uint8_t id, std::string_view data);
// The data of commands and of answers.
std::string WordBytes(uint16_t value);

// A frame as it was received, without its delimiters and stuffing.
struct frame_t {
    static constexpr size_t kOverhead = 3;  // The id, the size and the checksum.

    std::string bytes;

    uint8_t Id() const { return bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]); }
    std::string_view Data() const;
    bool HasRightChecksum() const;
    bool HasRightSize() const;
    // For an ACK or a NAK: whether it is about a packet with this id.
    bool Answers(uint8_t id) const { return Data().starts_with(static_cast<char>(id)); }
};

class frame_reader_t {
public:
    // The frame that this byte ends, if any.
    std::optional<frame_t> Take(char byte);

private:
    std::string bytes_;
    bool after_dle_ = false;
};

}  // namespace garmin
