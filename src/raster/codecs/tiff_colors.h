// Turns the samples of a TIFF picture into pixels, with one decoder for each way of giving a colour.
#pragma once

#include "raster/codecs/tiff_layout.h"
#include "raster/image/image_buffer.h"

// One row of the picture: for each sample of the colour, its value in every pixel.
using sample_rows_t = std::vector<std::vector<uint16_t>>;

class CTifRawDecoder {
public:
    virtual ~CTifRawDecoder() = default;

    // Reads the tags of its kind of colour. False when they are unsound or unsupported; that is logged.
    virtual bool Prepare(const tiff_layout_t& layout, CTiffDirectory& directory) = 0;
    virtual void DecodeRow(const sample_rows_t& samples, CImageBuffer& picture, int y) const = 0;
};

// Prepared; null when that has failed.
std::unique_ptr<CTifRawDecoder> MakeTiffDecoder(const tiff_layout_t& layout, CTiffDirectory& directory);
