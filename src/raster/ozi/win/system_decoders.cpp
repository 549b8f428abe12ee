#include "raster/ozi/win/system_decoders.h"

#include "core/log.h"
#include "core/paths.h"
#include "platform/files.h"
#include "raster/image/win/device_bitmap.h"
#include "raster/ozi/picture_size.h"
#include "raster/ozi/platform_decoders.h"

decoded_picture_t PaintPicture(uint32_t width, uint32_t height, const std::function<bool(HDC)>& paint) {
    if (!CheckImageBufferSize(width, height))
        return {};
    SetProgress(2);
    canvas_t canvas(static_cast<int>(width), static_cast<int>(height));
    if (!canvas.IsValid()) {
        LogWarning("Not enough video memory to render image.");
        return {};
    }
    PatBlt(canvas, 0, 0, canvas.Width(), canvas.Height(), WHITENESS);
    if (!paint(canvas))
        return {.unsupported = true};
    SetProgress(10);
    return {ReadPixels(canvas)};
}

std::optional<std::string> PictureExtension(const std::string& path) {
    if (const std::string_view extension = PathExtension(path); !extension.empty())
        return std::string(extension);
    LogWarning("Map image type is not supported.");
    return std::nullopt;
}

std::shared_ptr<const CImageBuffer> LoadImageWithPlatformDecoders(const std::string& path) {
    if (!CheckClaimedImageSize(mapped_file_t(path).Bytes()))
        return nullptr;
    const decoded_picture_t decoded = RenderImageWithGdiPlus(path);
    return decoded.unsupported && !g_CancelFlag ? RenderImageWithOlePicture(path).picture : decoded.picture;
}
