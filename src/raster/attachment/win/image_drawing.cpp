#include "raster/attachment/win/image_drawing.h"

#include "raster/attachment/pyramid_level.h"
#include "raster/image/image_buffer.h"
#include "raster/image/win/dib.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"

namespace {

constexpr int kMinPaintedSide = 5;

pixel_rect_t PixelRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

pixel_rect_t PaintablePixels(HDC dc, const rect_t& visible) {
    // A metafile has no size of its own: its clip box is that of the screen, or endless.
    if (GetObjectType(dc) == OBJ_ENHMETADC) {
        return PixelRect(
            {MapToViewX(visible.x0), MapToViewY(visible.y1), MapToViewX(visible.x1) + 1, MapToViewY(visible.y0) + 1});
    }
    RECT clip{};
    GetClipBox(dc, &clip);
    return PixelRect(clip);
}

}  // namespace

void DrawImage(const image_t& image, HDC dc, const rect_t& visible, int dx, int dy) {
    if (image.removed || !image.bounds.Intersects(visible))
        return;
    const pixel_rect_t target{MapToViewX(image.bounds.x0) + dx, MapToViewY(image.bounds.y1) + dy,
                              FloorToPixel(image.bounds.Width() * g_PixelsPerDegree.x + 0.5f),
                              FloorToPixel(image.bounds.Height() * g_PixelsPerDegree.y + 0.5f)};
    const pixel_rect_t part = target.Intersection(PaintablePixels(dc, visible));
    if (target.width < kMinPaintedSide || target.height < kMinPaintedSide || part.IsEmpty())
        return;

    if (const CImageBuffer* level = ChoosePyramidLevel(image, target.width, target.height)) {
        CImageBuffer pixels(part.width, part.height, pixel_format_t::kColor);
        level->StretchCopyTo(pixels, {target.x - part.x, target.y - part.y, target.width, target.height});
        const BITMAPINFO info = DescribeDib(part.width, part.height, 32);
        StretchDIBits(dc, part.x, part.y, part.width, part.height, 0, 0, part.width, part.height,
                      pixels.Row<color_pixel_t>(part.height - 1).data(), &info, DIB_RGB_COLORS, SRCCOPY);
    } else if (!image.no_fill) {
        const RECT rect{part.x, part.y, part.x + part.width, part.y + part.height};
        FillRect(dc, &rect, g_SilverBrush);
    }
}
