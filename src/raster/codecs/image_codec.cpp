#include "raster/codecs/image_codec.h"

#include "core/log.h"

bool RefusePicture(const char* format, ...) {
    FORMAT_ARGUMENTS(reason, format);
    LogWarning("%s", reason.c_str());
    return false;
}
