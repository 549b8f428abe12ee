// Writes a part of the map as a 24-bit Windows bitmap or as an enhanced metafile.
#pragma once

#include "raster/codecs/image_codec.h"

// Renders in bands, so the picture may be far larger than the memory.
class CBmpExport final : public CImageExporter {
public:
    bool Export(map_t& map, const std::string& path, const export_frame_t& frame, progress_range_t progress) override;
};

class CEmfExport final : public CImageExporter {
public:
    bool Export(map_t& map, const std::string& path, const export_frame_t& frame, progress_range_t progress) override;
};
