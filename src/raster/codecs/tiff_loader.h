// Reads baseline TIFF files: grey, RGB, palette and CMYK pictures in plain or LZW strips.
#pragma once

#include "raster/codecs/image_codec.h"

class CTifLoader final : public CImageLoader {
public:
    bool Probe(std::string_view data) const override;
    std::unique_ptr<CImageBuffer> Load(std::string_view data, progress_range_t progress) override;
};
