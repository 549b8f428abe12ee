// The two decoders that Windows offers: GDI+, and the older OLE pictures.
#pragma once

#include <functional>
#include <optional>

#include "platform/win/handle.h"
#include "raster/codecs/image_formats.h"

decoded_picture_t RenderImageWithGdiPlus(const std::string& path);
decoded_picture_t RenderImageWithOlePicture(const std::string& path);

// Has `paint` draw a picture of this size on white. When that answers false, the picture counts as unsupported.
decoded_picture_t PaintPicture(uint32_t width, uint32_t height, const std::function<bool(HDC)>& paint);
// Nothing, after a warning, for a path without one.
std::optional<std::string> PictureExtension(const std::string& path);
