#include "formats/map/img/img_geometry.h"

#include <optional>

#include "core/byte_reader.h"

namespace {

constexpr int32_t kFullTurn = 1 << 24;
constexpr int32_t kHalfTurn = kFullTurn / 2;
// A longitude delta this far west is a short step east.
constexpr int32_t kWrappedEastStep = -15 * (1 << 20);
constexpr double kDegreesPerUnit = 360.0 / kFullTurn;

int32_t Signed24(int32_t units) {
    return units << 8 >> 8;
}

float Degrees(int64_t units) {
    return static_cast<float>(static_cast<double>(units) * kDegreesPerUnit);
}

// Reads from the lowest bit of each byte upward.
class bit_reader_t {
public:
    explicit bit_reader_t(std::string_view bytes) : in_(bytes) {}

    size_t Remaining() const { return in_.Remaining() * 8 + count_; }
    // The caller has seen that so many bits remain.
    uint32_t Read(unsigned width) {
        for (; count_ < width; count_ += 8)
            bits_ |= uint64_t{in_.U8()} << count_;
        const auto value = static_cast<uint32_t>(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        count_ -= width;
        return value;
    }

private:
    byte_reader_t in_;
    uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// How the deltas along one axis are coded.
class axis_coding_t {
public:
    axis_coding_t(bit_reader_t& bits, unsigned base) {
        variable_sign_ = bits.Read(1) == 0;
        negative_ = !variable_sign_ && bits.Read(1) != 0;
        width_ = (base > 9 ? 2 * base - 9 : base) + 2 + variable_sign_;
    }

    unsigned Width() const { return width_; }

    // Nothing when the stream ends first.
    std::optional<int32_t> ReadDelta(bit_reader_t& bits) const {
        const uint32_t sign_bit = 1u << (width_ - 1);
        // The sign bit alone says that the value is larger than one field holds.
        for (uint32_t carried = 0; bits.Remaining() >= width_; carried += sign_bit - 1) {
            const uint32_t value = bits.Read(width_);
            if (!variable_sign_)
                return static_cast<int32_t>(negative_ ? 0 - value : value);
            if (value != sign_bit)
                return static_cast<int32_t>(value < sign_bit ? value + carried : value - 2 * sign_bit - carried);
        }
        return std::nullopt;
    }

private:
    bool variable_sign_;
    bool negative_;
    unsigned width_;
};

int32_t ShortestStep(int32_t delta) {
    return delta >= kHalfTurn ? delta - kFullTurn : delta;
}

}  // namespace

float ImgUnitsToDegrees(int32_t units) {
    return Degrees(Signed24(units));
}

int32_t ImgDeltaCoord(int shift, int16_t delta, int32_t base) {
    return Signed24(static_cast<int32_t>(base + (int64_t{delta} << shift)));
}

std::vector<point_t> DecodeImgPolyline(const img_bit_stream_t& stream, img_position_t start, float centre_longitude) {
    if (stream.bytes.empty())
        return {};
    bit_reader_t bits(stream.bytes);
    const axis_coding_t longitude(bits, stream.widths & 0x0F);
    const axis_coding_t latitude(bits, stream.widths >> 4);
    const size_t point_width = longitude.Width() + latitude.Width() + stream.extra_bit;

    int64_t x = start.x;
    int64_t y = start.y;
    if (const float away = Degrees(x) - centre_longitude; std::abs(away) > 180)
        x += away > 0 ? -kFullTurn : kFullTurn;

    std::vector<point_t> points;
    points.reserve(1 + bits.Remaining() / point_width);
    points.push_back({Degrees(x), Degrees(y)});
    while (bits.Remaining() >= point_width) {
        bits.Read(stream.extra_bit);
        const std::optional<int32_t> dx = longitude.ReadDelta(bits);
        const std::optional<int32_t> dy = latitude.ReadDelta(bits);
        if (!dx || !dy)
            break;
        const int32_t east = *dx << stream.shift;
        x += east <= kWrappedEastStep ? east + kFullTurn : ShortestStep(east);
        y += ShortestStep(*dy << stream.shift);
        points.push_back({Degrees(x), Degrees(y)});
    }
    return points;
}
