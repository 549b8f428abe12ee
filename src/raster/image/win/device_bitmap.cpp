#include "raster/image/win/device_bitmap.h"

#include <bit>

std::unique_ptr<CImageBuffer> ReadPixels(const canvas_t& canvas) {
    auto picture = std::make_unique<CImageBuffer>(canvas.Width(), canvas.Height(), pixel_format_t::kColor);
    GdiFlush();
    for (int y = 0; y < canvas.Height(); ++y) {
        const uint32_t* drawn = canvas.PixelAt(0, y);
        for (color_pixel_t& pixel : picture->Row<color_pixel_t>(y)) {
            pixel = std::bit_cast<color_pixel_t>(*drawn++);
            pixel.alpha = kOpaque;
        }
    }
    return picture;
}
