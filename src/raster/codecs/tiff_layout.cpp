#include "raster/codecs/tiff_layout.h"

#include <algorithm>
#include <numeric>

#include "raster/codecs/image_codec.h"

namespace {

using enum tiff_tag_t;
using enum tiff_type_t;
using enum photometric_t;

constexpr uint32_t kChunky = 1;
constexpr uint32_t kTopLeft = 1;

}  // namespace

bool tiff_layout_t::Read(CTiffDirectory& directory) {
    const auto width_tag = directory.Value(kImageWidth, kAny);
    const auto height_tag = directory.Value(kImageLength, kAny);
    const auto compression_tag = directory.Value(kCompression);
    const auto photometric_tag = directory.Value(kPhotometric);
    if (!width_tag || !height_tag)
        return RefusePicture("Size tags required");
    if (*width_tag == 0 || *height_tag == 0)
        return RefusePicture("Image is empty");
    if (!compression_tag)
        return RefusePicture("Compression tag required");
    if (!photometric_tag)
        return RefusePicture("Color scheme tag required");
    width = *width_tag;
    height = *height_tag;
    compression = *compression_tag;
    photometric = photometric_t{*photometric_tag};
    if (photometric > kYCbCr || photometric == kMask)
        return RefusePicture("Unsupported color scheme: %d", static_cast<int>(photometric));
    return ReadSamples(directory) && CheckSampleBits() && ReadStrips(directory);
}

bool tiff_layout_t::ReadSamples(CTiffDirectory& directory) {
    if (photometric == kSeparated)
        color_samples = std::max(directory.Value(kNumberOfInks).value_or(kCmykInks), 1u);
    else
        color_samples = photometric == kRgb || photometric == kYCbCr ? 3 : 1;
    const uint32_t samples = directory.Value(kSamplesPerPixel).value_or(color_samples);
    if (samples < color_samples)
        return RefusePicture("Minimal %d samples/pixel tag required", static_cast<int>(color_samples));
    if (auto bits_tag = directory.Values(kBitsPerSample, kShort, samples))
        bits = std::move(*bits_tag);
    else if (samples == 1 && IsGrey())
        bits = {1};
    else
        return RefusePicture("Bits per sample tag required");
    return true;
}

bool tiff_layout_t::CheckSampleBits() const {
    const bool is_index = bits[0] == 4 || bits[0] == 8;
    if (IsGrey())
        return is_index || bits[0] == 1 || RefusePicture("Bad bits/pixel for grayscale image");
    if (photometric == kPalette)
        return is_index || RefusePicture("Bad bits/pixel for paletted image");
    for (int sample = 0; sample < static_cast<int>(color_samples); ++sample) {
        const auto its_bits = static_cast<int>(bits[sample]);
        if (its_bits == 8 || its_bits == 16)
            continue;
        const char* kind = photometric == kRgb ? "RGB" : photometric == kSeparated ? "separated" : "YCbCr";
        return RefusePicture("Bad bits/pixel (%d) for plane %d of %s image", its_bits, sample, kind);
    }
    return true;
}

bool tiff_layout_t::ReadStrips(CTiffDirectory& directory) {
    rows_per_strip = std::min(directory.Value(kRowsPerStrip, kAny).value_or(height), height);
    if (rows_per_strip == 0)
        return false;
    strips_per_plane = (height - 1) / rows_per_strip + 1;
    planar = bits.size() > 1 && directory.Value(kPlanarConfiguration).value_or(kChunky) != kChunky;
    if (directory.Value(kOrientation).value_or(kTopLeft) != kTopLeft)
        return RefusePicture("Can't rotate image");

    const uint64_t strips = uint64_t{strips_per_plane} * (planar ? bits.size() : 1);
    auto offsets = directory.Values(kStripOffsets, kAny, strips);
    auto sizes = directory.Values(kStripByteCounts, kAny, strips);
    if (!offsets)
        return RefusePicture("Unknown image data position");
    if (!sizes)
        return RefusePicture("Image data size required");
    strip_offsets = std::move(*offsets);
    strip_sizes = std::move(*sizes);
    return true;
}

uint32_t tiff_layout_t::PixelBits(size_t plane) const {
    return planar ? bits[plane] : std::accumulate(bits.begin(), bits.end(), 0u);
}

uint32_t tiff_layout_t::RowsInStrip(uint32_t strip) const {
    return std::min(rows_per_strip, height - strip * rows_per_strip);
}
