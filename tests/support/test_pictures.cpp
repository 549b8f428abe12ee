#include "support/test_pictures.h"

#include "raster/codecs/map_pictures.h"
#include "raster/ozi/platform_decoders.h"

bool RunImageExportWizard(const map_t&, const std::string&, image_export_choices_t& choices) {
    g_FillImageExport(choices);
    return choices.ConfirmPaths();
}

bool RunOziExportWizard(const map_t&, const std::string&, ozi_export_choices_t& choices) {
    g_FillOziExport(choices);
    return choices.ConfirmPaths();
}

std::unique_ptr<CImageBuffer> RenderMapBand(map_t&, const export_frame_t& frame, int top, int rows, progress_range_t) {
    auto band = std::make_unique<CImageBuffer>(frame.pixels.width, rows, pixel_format_t::kColor);
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        for (color_pixel_t& pixel : band->Row<color_pixel_t>(y))
            pixel = RenderedColor(x++, top + y);
    }
    return band;
}

// As many bytes as the frame has pixels, so that a larger frame makes a larger file.
std::optional<std::string> RenderMapMetafile(map_t&, const export_frame_t& frame, progress_range_t) {
    return std::string(static_cast<size_t>(frame.pixels.width) * frame.pixels.height, 'm');
}

std::shared_ptr<const CImageBuffer> LoadImageWithPlatformDecoders(const std::string&) {
    return nullptr;
}
