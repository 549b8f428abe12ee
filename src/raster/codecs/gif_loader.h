// Reads the first picture of a GIF file, without its transparency.
#pragma once

#include "raster/codecs/image_codec.h"

class CGifLoader final : public CImageLoader {
public:
    bool Probe(std::string_view data) const override;
    std::unique_ptr<CImageBuffer> Load(std::string_view data, progress_range_t progress) override;
};
