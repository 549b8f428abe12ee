// The registry of the picture formats that the program reads or writes by itself.
#pragma once

#include <vector>

#include "raster/codecs/image_codec.h"

struct image_format_t {
    std::unique_ptr<CImageExporter> (*exporter)();  // Null for a format that is only read.
    std::unique_ptr<CImageLoader> (*loader)();      // Null for one that is only written.
    const char* extension;
    const char* description;
    bool is_default = false;

    // For a file dialog: the description and the pattern, each ended by a NUL.
    std::string Filter() const { return std::string(description) + '\0' + "*." + extension + '\0'; }
};

// In the order in which they are offered.
std::vector<const image_format_t*> ImageExportFormats();
const image_format_t& GetDefaultImageExporter();

// The loader for the path's extension, if its probe accepts the bytes.
std::unique_ptr<CImageLoader> FindImageLoader(std::string_view data, std::string_view path);

struct decoded_picture_t {
    std::shared_ptr<const CImageBuffer> picture;  // Null when the decoding failed or was interrupted.
    bool unsupported = false;                     // Another decoder may have more luck.
};

// Whatever goes wrong, be it a crash of the decoder, costs only this picture.
decoded_picture_t LoadImageWithOwnDecoders(const std::string& path, progress_range_t progress);
// The same for the bytes of a file of that name, whose extension chooses the decoder.
decoded_picture_t DecodeImage(std::string_view bytes, std::string_view path, progress_range_t progress);
