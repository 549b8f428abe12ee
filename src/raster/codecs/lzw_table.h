// The growing table of strings of an LZW stream. GIF and TIFF differ only in how they pack its codes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class CLzwTable {
public:
    static constexpr int kMaxCodeBits = 12;

    // The codes below 2^root_bits stand for single bytes; the clear code and the end code follow them.
    explicit CLzwTable(int root_bits) : clear_code_(1u << root_bits) {
        for (unsigned code = 0; code < clear_code_; ++code)
            entries_[code] = {0, 1, static_cast<uint8_t>(code), static_cast<uint8_t>(code)};
        Clear();
    }

    unsigned ClearCode() const { return clear_code_; }
    unsigned EndCode() const { return clear_code_ + 1; }
    unsigned NextCode() const { return next_code_; }

    void Clear() {
        next_code_ = EndCode() + 1;
        previous_.reset();
    }

    // The string of a code other than the two special ones, valid until the next call. Empty for a code that is not
    // defined yet, unless it is the one that this very call defines.
    std::span<const uint8_t> Decode(unsigned code) {
        if (code > next_code_ || (code == next_code_ && !previous_))
            return {};
        if (previous_ && next_code_ < kSize) {
            const entry_t& prefix = entries_[*previous_];
            const uint8_t last = code == next_code_ ? prefix.first : entries_[code].first;
            entries_[next_code_++] = {*previous_, static_cast<uint16_t>(prefix.length + 1), prefix.first, last};
        }
        previous_ = static_cast<uint16_t>(code);
        const size_t length = entries_[code].length;
        for (size_t i = length; i > 0; code = entries_[code].prefix)
            string_[--i] = entries_[code].last;
        return {string_.data(), length};
    }

private:
    static constexpr unsigned kSize = 1 << kMaxCodeBits;

    struct entry_t {
        uint16_t prefix;
        uint16_t length;
        uint8_t first;
        uint8_t last;
    };

    unsigned clear_code_;
    unsigned next_code_;
    std::optional<uint16_t> previous_;
    std::array<entry_t, kSize> entries_;
    std::array<uint8_t, kSize> string_;
};
