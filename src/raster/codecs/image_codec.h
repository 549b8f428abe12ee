// The interfaces of the picture formats. A loader or exporter is made for one file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/coordinates.h"
#include "core/progress.h"
#include "raster/image/image_buffer.h"

struct map_t;

class CImageLoader {
public:
    virtual ~CImageLoader() = default;

    virtual bool Probe(std::string_view data) const = 0;
    // Decodes a whole file. Null when g_CancelFlag interrupted it, or when it failed; a known reason is logged.
    virtual std::unique_ptr<CImageBuffer> Load(std::string_view data, progress_range_t progress) = 0;
};

// A part of the map, and the pixels that it covers in the view's transform.
struct export_frame_t {
    rect_t area;
    pixel_rect_t pixels;
    // The last column and row are those that begin on the area's east and south edges, instead of ending there.
    bool with_far_edges = false;
};

class CImageExporter {
public:
    virtual ~CImageExporter() = default;

    // False after an error box; the file is then as it was.
    virtual bool Export(map_t& map, const std::string& path, const export_frame_t& frame,
                        progress_range_t progress) = 0;
};

// Logs why a picture cannot be decoded, and answers false.
PRINTF_LIKE(1) bool RefusePicture(const char* format, ...);
