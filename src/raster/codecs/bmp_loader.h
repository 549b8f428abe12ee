// Reads uncompressed Windows bitmaps of 1 to 32 bits per pixel.
#pragma once

#include "raster/codecs/image_codec.h"

class CBmpLoader final : public CImageLoader {
public:
    bool Probe(std::string_view data) const override;
    std::unique_ptr<CImageBuffer> Load(std::string_view data, progress_range_t progress) override;
};
