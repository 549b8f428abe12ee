// The system's own picture decoders, for the formats that ours do not read. The Windows side implements this.
#pragma once

#include <memory>
#include <string>

#include "raster/image/image_buffer.h"

// Opaque and in colour. Null when no decoder can read the file; the reasons are logged.
std::shared_ptr<const CImageBuffer> LoadImageWithPlatformDecoders(const std::string& path);
