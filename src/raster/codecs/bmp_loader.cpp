#include "raster/codecs/bmp_loader.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/byte_reader.h"
#include "raster/codecs/bmp_format.h"

namespace {

constexpr uint32_t kPixelOffsetPosition = 10;
constexpr uint32_t kCoreHeaderSize = 12;
// The longer headers that are taken on trust.
constexpr uint32_t kAlphaMaskHeaderSize = 56;
constexpr uint32_t kOs2HeaderSize = 64;
constexpr uint32_t kMaxIndexBits = 8;

enum compression_t : uint32_t { kNone, kRle8, kRle4, kBitFields };

// The bits of one colour in a pixel of 16 or 32 bits.
class channel_t {
public:
    explicit channel_t(uint32_t mask = 0) : mask_(mask), leading_zeros_(mask ? std::countl_zero(mask) : 0) {}

    uint8_t Of(uint32_t pixel) const { return static_cast<uint8_t>((pixel & mask_) << leading_zeros_ >> 24); }

private:
    uint32_t mask_;
    int leading_zeros_;
};

class bmp_decoder_t {
public:
    explicit bmp_decoder_t(std::string_view data) : in_(data) {}

    std::unique_ptr<CImageBuffer> Decode(progress_range_t progress) {
        if (!ReadHeader() || !CheckEncoding() || !ReadColors())
            return nullptr;
        if (pixel_offset_ != 0)
            in_.Seek(pixel_offset_);
        const uint64_t row_size = BmpRowSize(width_, bits_);
        if (in_.Failed() || in_.Remaining() / row_size < height_)
            return nullptr;

        auto picture = std::make_unique<CImageBuffer>(width_, height_, pixel_format_t::kColor);
        for (uint32_t row = 0; row < height_; ++row) {
            if (g_CancelFlag)
                return nullptr;
            DecodeRow(in_.Bytes(row_size), picture->Row<color_pixel_t>(top_down_ ? row : height_ - 1 - row));
            progress.Report(row + 1, height_);
        }
        return picture;
    }

private:
    bool ReadHeader() {
        if (in_.Size() < kBmpHeadersSize)
            return false;
        in_.Seek(kPixelOffsetPosition);
        pixel_offset_ = in_.U32();
        header_size_ = in_.U32();
        const bool is_core = header_size_ == kCoreHeaderSize;
        const int64_t width = is_core ? in_.U16() : in_.I32();
        const int64_t height = is_core ? in_.U16() : in_.I32();
        const uint16_t planes = in_.U16();
        bits_ = in_.U16();
        if (width <= 0 || height == 0)
            return false;
        width_ = static_cast<uint32_t>(width);
        height_ = static_cast<uint32_t>(std::abs(height));
        top_down_ = height < 0;
        return is_core || ReadInfoHeaderTail(planes);
    }

    bool ReadInfoHeaderTail(uint16_t planes) {
        compression_ = in_.U32();
        const uint32_t image_size = in_.U32();
        in_.Skip(2 * sizeof(int32_t));  // The resolution.
        colors_used_ = in_.U32();
        if (header_size_ == kBmpInfoHeaderSize || header_size_ == kAlphaMaskHeaderSize ||
            header_size_ == kOs2HeaderSize)
            return true;
        const bool is_plain = header_size_ > kBmpInfoHeaderSize && planes == 1 && colors_used_ == 0 &&
                              (compression_ == kNone || compression_ == kBitFields) &&
                              (image_size == 0 || image_size == BmpRowSize(width_, bits_) * height_);
        return is_plain || RefusePicture("Unknown Header type: %d", static_cast<int>(header_size_));
    }

    bool HasMasks() const { return bits_ == 16 || bits_ == 32; }

    bool CheckEncoding() const {
        if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 24 && !HasMasks())
            return RefusePicture("Unknown bpp in image: %d", bits_);
        if (bits_ == 4 && compression_ == kRle4)
            return RefusePicture("RLE 4 not supported.");
        if (bits_ == 8 && compression_ == kRle8)
            return RefusePicture("RLE 8 not supported.");
        if (compression_ != kNone && !(compression_ == kBitFields && HasMasks()))
            return RefusePicture("Unknown compression type.");
        return true;
    }

    // Leaves the reader behind the masks and the palette.
    bool ReadColors() {
        std::array<uint32_t, 3> masks{0xFF0000, 0xFF00, 0xFF};
        if (bits_ == 16)
            masks = {0x7C00, 0x03E0, 0x001F};
        uint64_t palette_start = uint64_t{kBmpFileHeaderSize} + header_size_;
        if (compression_ == kBitFields) {
            // They follow the shortest info header, and lie inside the longer ones.
            in_.Seek(kBmpHeadersSize);
            masks = {in_.U32(), in_.U32(), in_.U32()};
            palette_start = std::max<uint64_t>(palette_start, in_.Position());
        }
        red_ = channel_t(masks[0]);
        green_ = channel_t(masks[1]);
        blue_ = channel_t(masks[2]);

        in_.Seek(palette_start);
        const uint64_t entry_size = header_size_ == kCoreHeaderSize ? 3 : 4;
        const uint32_t count = colors_used_ == 0 && bits_ <= kMaxIndexBits ? 1u << bits_ : colors_used_;
        byte_reader_t entries = in_.Take(count * entry_size);
        // Indexes beyond the file's palette come out black.
        for (color_pixel_t& color : palette_) {
            byte_reader_t entry = entries.Take(entry_size);
            color = {entry.U8(), entry.U8(), entry.U8(), kOpaque};
        }
        return !in_.Failed();
    }

    void DecodeRow(std::string_view row, std::span<color_pixel_t> pixels) const {
        const auto byte = [row](size_t index) { return static_cast<uint8_t>(row[index]); };
        if (bits_ == 24) {
            for (size_t x = 0; x < pixels.size(); ++x)
                pixels[x] = {byte(3 * x), byte(3 * x + 1), byte(3 * x + 2), kOpaque};
        } else if (HasMasks()) {
            byte_reader_t in(row);
            for (color_pixel_t& pixel : pixels) {
                const uint32_t value = bits_ == 16 ? in.U16() : in.U32();
                pixel = {blue_.Of(value), green_.Of(value), red_.Of(value), kOpaque};
            }
        } else {
            uint64_t bit = 0;
            for (color_pixel_t& pixel : pixels) {
                pixel = palette_[static_cast<uint8_t>(byte(static_cast<size_t>(bit / 8)) << bit % 8) >> (8 - bits_)];
                bit += bits_;
            }
        }
    }

    byte_reader_t in_;
    uint32_t pixel_offset_ = 0;
    uint32_t header_size_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    bool top_down_ = false;
    uint16_t bits_ = 0;
    uint32_t compression_ = kNone;
    uint32_t colors_used_ = 0;
    channel_t red_, green_, blue_;
    std::array<color_pixel_t, 1 << kMaxIndexBits> palette_{};
};

}  // namespace

bool CBmpLoader::Probe(std::string_view data) const {
    byte_reader_t in(data);
    return data.size() >= kBmpFileHeaderSize && in.Bytes(kBmpSignature.size()) == kBmpSignature &&
           in.U32() == data.size();
}

std::unique_ptr<CImageBuffer> CBmpLoader::Load(std::string_view data, progress_range_t progress) {
    return Probe(data) ? bmp_decoder_t(data).Decode(progress) : nullptr;
}
