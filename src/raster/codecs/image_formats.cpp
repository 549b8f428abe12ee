#include "raster/codecs/image_formats.h"

#include <algorithm>

#include "core/log.h"
#include "core/paths.h"
#include "core/text_scan.h"
#include "formats/map/load_map_file.h"
#include "platform/files.h"
#include "raster/codecs/bmp_loader.h"
#include "raster/codecs/gif_loader.h"
#include "raster/codecs/picture_exporters.h"
#include "raster/codecs/tiff_loader.h"

namespace {

template <typename Base, typename Class>
std::unique_ptr<Base> Make() {
    return std::make_unique<Class>();
}

constexpr image_format_t kFormats[] = {
    {nullptr, Make<CImageLoader, CTifLoader>, "tif", "Tag image file (*.tif)"},
    {nullptr, Make<CImageLoader, CGifLoader>, "gif", "Gif image file (*.gif)"},
    {Make<CImageExporter, CEmfExport>, nullptr, "emf", "Enhanced metafile (*.emf)"},
    {Make<CImageExporter, CBmpExport>, Make<CImageLoader, CBmpLoader>, "bmp", "Windows bitmap (*.bmp)", true},
};

}  // namespace

std::vector<const image_format_t*> ImageExportFormats() {
    std::vector<const image_format_t*> formats;
    for (const image_format_t& format : kFormats) {
        if (format.exporter)
            formats.push_back(&format);
    }
    return formats;
}

const image_format_t& GetDefaultImageExporter() {
    return *std::ranges::find_if(kFormats, &image_format_t::is_default);
}

std::unique_ptr<CImageLoader> FindImageLoader(std::string_view data, std::string_view path) {
    for (const image_format_t& format : kFormats) {
        if (!format.loader || !EqualsNoCase(format.extension, PathExtension(path)))
            continue;
        if (std::unique_ptr<CImageLoader> loader = format.loader(); loader->Probe(data))
            return loader;
    }
    return nullptr;
}

decoded_picture_t LoadImageWithOwnDecoders(const std::string& path, progress_range_t progress) {
    const mapped_file_t file(path);
    if (file.LackedRoom()) {
        LogNoRoomFor(file.Size());
        return {};
    }
    if (file.Bytes().empty()) {
        LogWarning("Can't open file '%s'.", path.c_str());
        return {};
    }
    return DecodeImage(file.Bytes(), path, progress);
}

decoded_picture_t DecodeImage(std::string_view bytes, std::string_view path, progress_range_t progress) {
    const std::unique_ptr<CImageLoader> loader = FindImageLoader(bytes, path);
    if (!loader) {
        LogWarning("Unknown image type.");
        return {.unsupported = true};
    }
    decoded_picture_t decoded;
    RunCrashGuarded([&] {
        try {
            decoded.picture = loader->Load(bytes, progress);
        } catch (const std::exception&) {
            LogLoadException();
        }
    });
    return decoded;
}
