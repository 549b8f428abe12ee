// What the reader and the writer of Windows bitmaps share.
#pragma once

#include <cstdint>
#include <string_view>

constexpr std::string_view kBmpSignature = "BM";
constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kBmpHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;

// Rows are padded to whole 32-bit words.
constexpr uint64_t BmpRowSize(uint32_t width, uint32_t bits_per_pixel) {
    return (uint64_t{width} * bits_per_pixel + 31) / 32 * 4;
}
