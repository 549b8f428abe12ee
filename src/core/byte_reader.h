// The cursor through which all binary input is read. It cannot run past its bytes: a read that does not fit gives
// zero or nothing and marks the reader as failed for good, so a record is read whole and checked once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

class byte_reader_t {
public:
    explicit byte_reader_t(std::string_view bytes = {}, std::endian order = std::endian::little)
        : bytes_(bytes), order_(order) {}

    bool Failed() const { return failed_; }
    // For a caller that finds the content unsound.
    void Fail() {
        failed_ = true;
        position_ = bytes_.size();
    }
    void SetOrder(std::endian order) { order_ = order; }

    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return Remaining() == 0; }

    void Seek(uint64_t position) {
        if (failed_ || position > bytes_.size())
            Fail();
        else
            position_ = static_cast<size_t>(position);
    }
    void Skip(uint64_t count) { Bytes(count); }

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U24() { return static_cast<uint32_t>(Unsigned(3)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I24() { return static_cast<int32_t>(U24() << 8) >> 8; }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }

    std::string_view Bytes(uint64_t count) {
        if (count > Remaining()) {
            Fail();
            return "";
        }
        const std::string_view taken = bytes_.substr(position_, static_cast<size_t>(count));
        position_ += taken.size();
        return taken;
    }
    // Text up to a NUL, which is consumed too.
    std::string_view CString() {
        const std::string_view text = Bytes(std::min(bytes_.find('\0', position_), bytes_.size()) - position_);
        Skip(1);
        return failed_ ? "" : text;
    }
    // A field of fixed width whose text ends at the first NUL, if there is one.
    std::string_view FixedString(uint64_t width) {
        const std::string_view field = Bytes(width);
        return field.substr(0, field.find('\0'));
    }

    // A reader of the next `count` bytes, which this one passes over.
    byte_reader_t Take(uint64_t count) {
        byte_reader_t part(Bytes(count), order_);
        part.failed_ = failed_;
        return part;
    }
    // A second reader of the same bytes, at another position.
    byte_reader_t At(uint64_t position) const {
        byte_reader_t other = *this;
        other.Seek(position);
        return other;
    }

private:
    uint64_t Unsigned(size_t width) {
        const std::string_view field = Bytes(width);
        uint64_t value = 0;
        for (size_t i = 0; i < field.size(); ++i)
            value = value << 8 | static_cast<uint8_t>(field[order_ == std::endian::big ? i : width - 1 - i]);
        return value;
    }

    std::string_view bytes_;
    std::endian order_;
    size_t position_ = 0;
    bool failed_ = false;
};
