#include "raster/attachment/pyramid_level.h"

#include "raster/image/image_buffer.h"

namespace {

constexpr int kMaxUnshownSide = 10;
constexpr int kMaxEnlargement = 30;

}  // namespace

const CImageBuffer* ChoosePyramidLevel(const image_t& image, int width, int height) {
    if (image.pyramid.empty() || width <= kMaxUnshownSide || height <= kMaxUnshownSide)
        return nullptr;
    const CImageBuffer* chosen = image.pyramid.front().get();
    if (width / kMaxEnlargement >= chosen->Width() || height / kMaxEnlargement >= chosen->Height())
        return nullptr;
    for (const auto& level : image.pyramid) {
        if (width > level->Width() && height > level->Height())
            break;
        chosen = level.get();
    }
    return chosen;
}
