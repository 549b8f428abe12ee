// How the samples of a TIFF picture lie in its file.
#pragma once

#include "raster/codecs/tiff_directory.h"

enum class photometric_t : uint32_t { kWhiteIsZero, kBlackIsZero, kRgb, kPalette, kMask, kSeparated, kYCbCr };

constexpr uint32_t kCmykInks = 4;

struct tiff_layout_t {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t compression = 0;
    photometric_t photometric{};
    uint32_t color_samples = 0;  // The first so many samples of a pixel make its colour.
    std::vector<uint32_t> bits;  // Of every sample.
    bool planar = false;         // Each sample has strips of its own.
    uint32_t rows_per_strip = 0;
    uint32_t strips_per_plane = 0;
    // Plane after plane.
    std::vector<uint32_t> strip_offsets;
    std::vector<uint32_t> strip_sizes;

    // False when a tag is missing or asks for what we cannot decode; that is logged.
    bool Read(CTiffDirectory& directory);

    bool IsGrey() const { return photometric <= photometric_t::kBlackIsZero; }
    // Those that hold the colour.
    size_t PlaneCount() const { return planar ? color_samples : 1; }
    uint32_t PixelBits(size_t plane) const;
    uint64_t RowSize(size_t plane) const { return (uint64_t{width} * PixelBits(plane) + 7) / 8; }
    uint32_t RowsInStrip(uint32_t strip) const;

private:
    bool ReadSamples(CTiffDirectory& directory);
    bool CheckSampleBits() const;
    bool ReadStrips(CTiffDirectory& directory);
};
