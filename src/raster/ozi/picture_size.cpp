#include "raster/ozi/picture_size.h"

#include <utility>

#include "core/byte_reader.h"
#include "raster/codecs/bmp_format.h"
#include "raster/codecs/image_codec.h"
#include "raster/codecs/tiff_directory.h"

namespace {

constexpr std::string_view kJpegSignature = "\xFF\xD8";
// Each block of 8 x 8 pixels takes at least one bit.
constexpr uint64_t kMaxJpegPixelsPerByte = 8 * 8 * 8;
constexpr size_t kPngSizePosition = 16;
constexpr size_t kGifSizePosition = 6;

struct claimed_size_t {
    uint32_t width = 0;
    uint32_t height = 0;
};

// From the first frame header. Like the decoders, it passes over stray bytes between the segments.
claimed_size_t JpegSize(byte_reader_t in) {
    enum : uint8_t {
        kFirstFrame = 0xC0,
        kHuffmanTables = 0xC4,
        kArithmeticTables = 0xCC,
        kLastFrame = 0xCF,
        kEndOfImage = 0xD9,
        kMarkerLead = 0xFF,
    };
    for (uint8_t previous = 0; !in.AtEnd();) {
        const uint8_t marker = in.U8();
        if (std::exchange(previous, marker) != kMarkerLead || marker == kMarkerLead || marker < kFirstFrame)
            continue;
        if (marker > kLastFrame && marker <= kEndOfImage)  // These have no segment.
            continue;
        const uint16_t length = in.U16();
        if (marker <= kLastFrame && marker != kHuffmanTables && marker != kArithmeticTables) {
            in.Skip(1);  // The bits of a sample.
            const uint32_t height = in.U16();
            return {in.U16(), height};
        }
        in.Skip(length > sizeof length ? length - sizeof length : 0);
    }
    return {};
}

claimed_size_t BmpSize(byte_reader_t in) {
    in.Seek(kBmpFileHeaderSize);
    if (in.U32() < kBmpInfoHeaderSize)
        return {in.U16(), in.U16()};
    return {in.U32(), static_cast<uint32_t>(std::abs(int64_t{in.I32()}))};
}

claimed_size_t ClaimedSize(std::string_view file) {
    const byte_reader_t big_endian(file, std::endian::big);
    if (file.starts_with(kJpegSignature))
        return JpegSize(big_endian);
    if (byte_reader_t in = big_endian.At(kPngSizePosition); file.starts_with("\x89PNG"))
        return {in.U32(), in.U32()};
    if (byte_reader_t in = byte_reader_t(file).At(kGifSizePosition); file.starts_with("GIF"))
        return {in.U16(), in.U16()};
    if (file.starts_with(kBmpSignature))
        return BmpSize(byte_reader_t(file));
    if (std::optional<CTiffDirectory> directory = CTiffDirectory::OfMainPicture(file)) {
        return {directory->Value(tiff_tag_t::kImageWidth, tiff_type_t::kAny).value_or(0),
                directory->Value(tiff_tag_t::kImageLength, tiff_type_t::kAny).value_or(0)};
    }
    return {};
}

}  // namespace

bool CheckImageBufferSize(uint32_t width, uint32_t height) {
    return uint64_t{width} * height <= kMaxImageBufferBytes / sizeof(color_pixel_t) ||
           RefusePicture("The image buffer %dx%d do not fit 2GB.", static_cast<int>(width), static_cast<int>(height));
}

bool CheckClaimedImageSize(std::string_view file) {
    const auto [width, height] = ClaimedSize(file);
    if (!CheckImageBufferSize(width, height))
        return false;
    // A JPEG decoder would make up the missing pixels, which can take minutes.
    if (file.starts_with(kJpegSignature) && uint64_t{width} * height > file.size() * kMaxJpegPixelsPerByte)
        return RefusePicture("The file is too short for an image of %ux%u pixels.", width, height);
    return true;
}
